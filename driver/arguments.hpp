#pragma once
// The command line, read by the GNU conventions: a long option in full or by an unambiguous start
// of its name, its value as "--name=VALUE" or as the next argument, short options alone or grouped
// ("-h"), and "--" before operands. qzm takes no operands.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "card/question.hpp"

namespace qzm {

// What the command line asks for.
struct CommandLine {
    bool help = false;
    bool version = false;
    std::optional<std::string> answersPath;  // --answers FILE: the replies replayed from FILE
    std::optional<std::string> recordPath;   // --record FILE: every reply recorded in FILE
    bool plain = false;                      // --plain: the dialogue as lines, on standard output
    std::optional<std::string> csvPath;      // --csv FILE: each race's results appended to FILE
    std::optional<std::string> ppPath;       // --pp FILE: the races of the past-performance file FILE
    std::optional<int> race;                 // --race N: of that file, only race N
    int ppRaces = 3;                         // --pp-races N: past races rated per horse, 1 to 10
    std::vector<QuestionId> askUser;         // --ask NAMES: questions the user answers though the data could
};

struct ParsedCommandLine {
    CommandLine commandLine;
    std::string misuse;  // why the arguments are refused, in one line; empty when they are taken
};

// Reads the arguments after the program's name.
[[nodiscard]] ParsedCommandLine parseCommandLine(std::span<const std::string_view> arguments);

// The answer to --help: the usage line and one line per option.
std::string helpText();

// The questions that --ask takes by name (any case): those that the data answers and a person may
// judge otherwise, from the form questions to early speed.
bool askableOfUser(QuestionId id);
// The shorthand for the judgements that the data answers by a rule of thumb.
inline constexpr std::string_view judgementsName = "judgements";
inline constexpr QuestionId judgements[] = {QuestionId::StakesException, QuestionId::RecentWorkouts,
                                            QuestionId::ModerateClassDrop};

}  // namespace qzm
