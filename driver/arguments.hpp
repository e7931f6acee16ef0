// The command line, read by the GNU conventions: a long option in full or by an unambiguous start
// of its name, its value as "--name=VALUE" or as the next argument, short options alone or grouped
// ("-h"), and "--" before operands. qzm takes no operands.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace qzm {

enum class Option { Help, Version, Answers, Record };

struct OptionSpec {
    Option option;
    std::string_view longName;  // without its "--"
    char shortName;             // '\0': none
    std::string_view valueName; // empty: the option takes no value
    bool alone;                 // taken only as the one argument
    std::string_view help;      // its line in the --help text
};

// What the command line asks for.
struct CommandLine {
    bool help = false;
    bool version = false;
    std::optional<std::string> answersPath;  // --answers FILE: the replies replayed from FILE
    std::optional<std::string> recordPath;   // --record FILE: every reply recorded in FILE
};

struct ParsedCommandLine {
    CommandLine commandLine;
    std::string misuse;  // why the arguments are refused, in one line; empty when they are taken
};

// Reads the arguments after the program's name.
ParsedCommandLine parseCommandLine(std::span<const std::string_view> arguments);

// The answer to --help: the usage line and one line per option.
std::string helpText();

}  // namespace qzm
