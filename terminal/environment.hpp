#pragma once
// What the environment tells of the user's terminal.
#include "screen/charset.hpp"

namespace qzm {

struct TerminalEnvironment {
    Charset charset;             // of the locale: LC_ALL, else LC_CTYPE, else LANG
    bool colour = true;          // false when NO_COLOR is set and not empty
    bool placesCursor = true;    // false for TERM=dumb; any other TERM, or none, is taken to be ECMA-48
};

TerminalEnvironment terminalEnvironment();

}  // namespace qzm
