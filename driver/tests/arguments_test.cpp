#include "driver/arguments.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace qzm {
namespace {

// The command line as typed, to name a failing case.
std::string typed(const std::vector<std::string_view>& arguments)
{
    std::string line = "qzm";
    for (std::string_view argument : arguments) {
        line += " ";
        line += argument;
    }
    return line;
}

struct Case {
    std::vector<std::string_view> arguments;
    bool help;
    bool version;
    std::string misuse;
};

TEST(CommandLine, TakesHelpAndVersionAloneAndRefusesAnythingElseWithOneReason)
{
    const std::vector<Case> cases{
        {{}, false, false, ""},
        {{"--help"}, true, false, ""},
        {{"-h"}, true, false, ""},
        {{"--he"}, true, false, ""},  // a long option by an unambiguous start
        {{"--version"}, false, true, ""},
        {{"--v"}, false, true, ""},
        {{"--version", "--bogus"}, false, true, "unrecognized option '--bogus'"},
        {{"--bogus", "--version"}, false, false, "unrecognized option '--bogus'"},
        {{"--version", "--help"}, true, true, "option '--version' is taken alone"},
        {{"--help", "--help"}, true, false, "option '--help' is taken alone"},
        {{"-hh"}, true, false, "option '--help' is taken alone"},
        {{"--help", "--"}, true, false, "option '--help' is taken alone"},
        {{"--help=yes"}, false, false, "option '--help' doesn't allow an argument"},
        {{"--help", "race"}, true, false, "extra operand 'race'"},
        {{"race"}, false, false, "extra operand 'race'"},
        {{"-"}, false, false, "extra operand '-'"},
        {{"--", "--help"}, false, false, "extra operand '--help'"},
        {{"--"}, false, false, ""},
        {{"-x"}, false, false, "invalid option -- 'x'"},
        {{"-hx"}, true, false, "invalid option -- 'x'"},
        {{"--helpme"}, false, false, "unrecognized option '--helpme'"},
        {{"---help"}, false, false, "unrecognized option '---help'"},
    };
    for (const Case& c : cases) {
        const ParsedCommandLine parsed = parseCommandLine(c.arguments);
        SCOPED_TRACE(typed(c.arguments));
        EXPECT_EQ(parsed.misuse, c.misuse);
        if (c.misuse.empty()) {
            EXPECT_EQ(parsed.commandLine.help, c.help);
            EXPECT_EQ(parsed.commandLine.version, c.version);
        }
    }
}

TEST(CommandLine, HelpListsEveryOptionUnderTheUsageLine)
{
    EXPECT_EQ(helpText(),
              "Usage: qzm [OPTION]...\n"
              "Handicaps the horses of a race from their past performances: answer the questions\n"
              "on the screen of a terminal of at least 80x23. See qzm(1).\n"
              "What each question takes (yes is not y, a time's last digit is fifths):\n"
              "\"Typing the answers\" in qzm(1) and in the README.\n"
              "\n"
              "  -h, --help              show this help and exit\n"
              "      --version           show the version and exit\n"
              "      --answers=FILE      replay the answers in FILE, then go on at the keyboard\n"
              "      --record=FILE       write every answer to FILE as it is given\n"
              "      --plain             show the dialogue as lines of text, answers typed a line at a time\n"
              "      --csv=FILE          add the results of every race to FILE, as CSV\n"
              "      --pp=FILE           rate the races of the past-performance file FILE: its data answers\n"
              "      --race=N            of the file, rate race N only\n"
              "      --pp-races=N        rate the N most recent past races that can be (1 to 10; 3)\n"
              "      --ask=NAMES         ask these questions (a list with commas) at the keyboard\n");
}

TEST(CommandLine, TheAnswerFilesAreTakenAsTheNextArgumentOrAfterAnEqualsSign)
{
    struct FileCase {
        std::vector<std::string_view> arguments;
        std::string answers, record, csv, misuse;
    };
    const std::vector<FileCase> cases{
        {{"--answers", "old", "--record", "new"}, "old", "new", "", ""},
        {{"--record=new", "--ans=old"}, "old", "new", "", ""},
        {{"--answers", "--record"}, "--record", "", "", ""},  // a FILE may look like an option
        {{"--record", "a", "--record", "b"}, "", "b", "", ""},  // the last one counts
        {{"--record"}, "", "", "", "option '--record' requires an argument"},
        {{"--answers", "old", "--help"}, "", "", "", "option '--help' is taken alone"},
        {{"--record", "a", "b"}, "", "", "", "extra operand 'b'"},
        {{"--answers", "card.answers", "--csv", "season.csv"}, "card.answers", "", "season.csv", ""},
        {{"--c=season.csv", "--record=new"}, "", "new", "season.csv", ""},
        {{"--csv"}, "", "", "", "option '--csv' requires an argument"},
    };
    for (const FileCase& c : cases) {
        const ParsedCommandLine parsed = parseCommandLine(c.arguments);
        SCOPED_TRACE(typed(c.arguments));
        EXPECT_EQ(parsed.misuse, c.misuse);
        if (c.misuse.empty()) {
            EXPECT_EQ(parsed.commandLine.answersPath.value_or(""), c.answers);
            EXPECT_EQ(parsed.commandLine.recordPath.value_or(""), c.record);
            EXPECT_EQ(parsed.commandLine.csvPath.value_or(""), c.csv);
        }
    }
}

TEST(CommandLine, ThePastPerformanceOptionsGoWithTheFileAndTheirValuesAreChecked)
{
    using enum QuestionId;
    struct PpCase {
        std::vector<std::string_view> arguments;
        std::optional<int> race;
        int ppRaces;
        std::vector<QuestionId> askUser;
        std::string misuse;
    };
    const std::vector<PpCase> cases{
        {{"--pp", "BEL0609.DRF"}, std::nullopt, 3, {}, ""},
        {{"--pp=f", "--race=7", "--pp-races", "10"}, 7, 10, {}, ""},
        {{"--pp=f", "--pp-r=1"}, std::nullopt, 1, {}, ""},
        {{"--pp=f", "--ask", "stakesexception,ModerateClassDrop"}, std::nullopt, 3,
         {StakesException, ModerateClassDrop}, ""},
        {{"--pp=f", "--ask=Judgements,DumpCheck"}, std::nullopt, 3,
         {StakesException, RecentWorkouts, ModerateClassDrop, DumpCheck}, ""},
        {{"--pp=f", "--ask=DumpCheck,"}, {}, 3, {}, "option '--ask' takes the names of questions, not ''"},
        {{"--pp=f", "--ask=HardCopy"}, {}, 3, {}, "option '--ask' takes the names of questions, not 'HardCopy'"},
        {{"--pp=f", "--ask=TitleKey"}, {}, 3, {}, "option '--ask' takes the names of questions, not 'TitleKey'"},
        {{"--pp=f", "--race=0"}, {}, 3, {}, "option '--race' takes a race number from 1 to 99, not '0'"},
        {{"--pp=f", "--race=+3"}, {}, 3, {}, "option '--race' takes a race number from 1 to 99, not '+3'"},
        {{"--pp=f", "--race=3x"}, {}, 3, {}, "option '--race' takes a race number from 1 to 99, not '3x'"},
        {{"--pp=f", "--pp-races=11"}, {}, 3, {}, "option '--pp-races' takes a number from 1 to 10, not '11'"},
        {{"--pp=f", "--pp-races="}, {}, 3, {}, "option '--pp-races' takes a number from 1 to 10, not ''"},
        {{"--race=3"}, {}, 3, {}, "option '--race' is taken only with '--pp'"},
        {{"--ask=DumpCheck"}, {}, 3, {}, "option '--ask' is taken only with '--pp'"},
        {{"--pp=f", "--answers=a"}, {}, 3, {}, "options '--pp' and '--answers' are not taken together"},
        {{"--p=f"}, {}, 3, {}, "option '--p=f' is ambiguous"},
    };
    for (const PpCase& c : cases) {
        const ParsedCommandLine parsed = parseCommandLine(c.arguments);
        SCOPED_TRACE(typed(c.arguments));
        EXPECT_EQ(parsed.misuse, c.misuse);
        if (c.misuse.empty()) {
            EXPECT_EQ(parsed.commandLine.race, c.race);
            EXPECT_EQ(parsed.commandLine.ppRaces, c.ppRaces);
            EXPECT_EQ(parsed.commandLine.askUser, c.askUser);
        }
    }
}

}  // namespace
}  // namespace qzm
