#pragma once
// The alternate screen goes with the terminal's modes, and the closing line with it: it is written
// again on the user's own screen, as the last rows with text of the closing screen.
#include <string>

#include "screen/screen.hpp"
#include "terminal/glyphs.hpp"

namespace qzm {

// The rows of `screen` down to the last one with text, each without its trailing blanks and ended
// by a line feed, in the characters of `glyphs`.
std::string closingLines(const Screen& screen, const Glyphs& glyphs);

}  // namespace qzm
