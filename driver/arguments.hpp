#pragma once
// The command line, read by the GNU conventions: a long option in full or by an unambiguous start
// of its name, its value as "--name=VALUE" or as the next argument, short options alone or grouped
// ("-h"), and "--" before operands. qzm takes no operands.
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace qzm {

// What the command line asks for.
struct CommandLine {
    bool help = false;
    bool version = false;
    std::optional<std::string> answersPath;  // --answers FILE: the replies replayed from FILE
    std::optional<std::string> recordPath;   // --record FILE: every reply recorded in FILE
    bool plain = false;                      // --plain: the dialogue as lines, on standard output
    std::optional<std::string> csvPath;      // --csv FILE: each race's results appended to FILE
};

struct ParsedCommandLine {
    CommandLine commandLine;
    std::string misuse;  // why the arguments are refused, in one line; empty when they are taken
};

// Reads the arguments after the program's name.
[[nodiscard]] ParsedCommandLine parseCommandLine(std::span<const std::string_view> arguments);

// The answer to --help: the usage line and one line per option.
std::string helpText();

}  // namespace qzm
