#include "driver/arguments.hpp"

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
              "      --csv=FILE          add the results of every race to FILE, as CSV\n");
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

}  // namespace
}  // namespace qzm
