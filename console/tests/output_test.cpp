// The printing rules on the three channels: integer form, formatted fields, the fit rule, tabTo and
// the line ends.
#include "console/output.hpp"

#include <gtest/gtest.h>

#include "console/dialogue.hpp"
#include "testing/expectations.hpp"

namespace qzm {
namespace {

using test::rowsAre;

TEST(IntegerForm, IsSignOrBlankThenDigitsThenOneBlank)
{
    const std::pair<std::int16_t, std::string_view> cases[] = {
        {0, " 0 "}, {4, " 4 "}, {-12, "-12 "}, {32767, " 32767 "}, {-32768, "-32768 "},
    };
    for (const auto& [value, form] : cases) {
        EXPECT_EQ(integerForm(value), form) << value;
    }
}

struct DigitFieldCase {
    std::string_view format;
    std::int16_t value;
    std::string_view written;
};

TEST(PrintUsing, DigitFieldsAlignRightAndMarkValuesTooWide)
{
    const DigitFieldCase cases[] = {
        {"  ##", 7, "   7"},
        {"  ##", 0, "   0"},
        {"  ##", 26, "  26"},
        {"  ##", -5, "  -5"},
        {"  ##", 123, "  %123"},
        {"  ##", -10, "  %-10"},
        {"     #", 6, "     6"},
        {"     #", 10, "     %10"},
        {"       #      ", 4, "       4      "},
        {"       #      ", 0, "       0      "},
        {"       #      ", 12, "       %12      "},
    };
    for (const DigitFieldCase& c : cases) {
        StringSink file;
        OutputChannel channel = resultsFileChannel(file);
        printUsing(channel, c.format, c.value);
        EXPECT_EQ(file.bytes(), c.written) << "\"" << c.format << "\" with " << c.value;
        EXPECT_EQ(std::get<ResultsFileOutput>(channel).column, static_cast<int>(c.written.size()) + 1);
    }
}

TEST(PrintUsing, TextFieldsCutOrFillToTheirWidth)
{
    const std::tuple<std::string_view, std::string_view, std::string_view> cases[] = {
        {"\\                  \\", "ABCDEFGHIJKLMNOPQRSTUVWXY", "ABCDEFGHIJKLMNOPQRST"},
        {"\\                  \\", "AB", "AB                  "},
        {"\\                  \\", "", "                    "},
        {"\\\\", " Q", " Q"},
        {"\\\\", "NQ", "NQ"},
        {"\\\\", "", "  "},
        {"\\\\", "ABC", "AB"},
    };
    for (const auto& [format, text, written] : cases) {
        StringSink file;
        OutputChannel channel = resultsFileChannel(file);
        printUsing(channel, format, text);
        EXPECT_EQ(file.bytes(), written) << "\"" << format << "\" with \"" << text << "\"";
    }
}

TEST(PrintUsing, IsWrittenWithoutTheFitRule)
{
    StringSink paper;
    OutputChannel printer = printerChannel(paper);
    printText(printer, std::string(78, 'x'));
    printUsing(printer, "  ##", std::int16_t{7});
    // the field is not moved to a new line: the printer's own line end falls inside it
    EXPECT_EQ(paper.bytes(), std::string(78, 'x') + "  \r\n 7");
    EXPECT_EQ(std::get<PrinterOutput>(printer).column, 3);
}

TEST(FitRule, AnItemThatDoesNotFitStartsTheNextLineAndTheTextBeforeItStays)
{
    const std::string fits(47, 'N');      // from column 34 exactly to column 80
    const std::string tooLong(48, 'N');
    test::Session session;
    Console& console = session.console;
    lineFrom(console, 15, {"Ability Points for ", tooLong, " for that race ="});
    lineFrom(console, 15, {"Ability Points for ", fits, " for that race ="});
    EXPECT_TRUE(rowsAre(console.screen, 1, {
        "              Ability Points for",
        tooLong + " for that race =",
        "              Ability Points for " + fits,
        " for that race =",
        "",
    }));
    EXPECT_EQ(console.screen.cursorRow, 5);
}

TEST(FitRule, NeverAppliesToAnEmptyItemOrAtTheStartOfALine)
{
    test::Session session;
    Screen& screen = session.console.screen;
    OutputChannel& out = session.console.screenOut;
    printText(out, std::string(80, 'a'));
    printText(out, "");  // in the deferred wrap: still no new line
    EXPECT_EQ(screen.cursorRow, 1);
    EXPECT_EQ(screen.cursorColumn, 81);
    newLine(out);
    printText(out, std::string(85, 'b'));  // longer than a line: it just wraps
    EXPECT_TRUE(rowsAre(screen, 1, {std::string(80, 'a'), std::string(80, 'b'), "bbbbb"}));
}

TEST(FitRule, DoesNotApplyInAResultsFile)
{
    StringSink file;
    OutputChannel channel = resultsFileChannel(file);
    printText(channel, std::string(70, 'x'));
    printText(channel, std::string(20, 'y'));
    newLine(channel);
    EXPECT_EQ(file.bytes(), std::string(70, 'x') + std::string(20, 'y') + "\r\n");
}

TEST(Printer, EndsTheLineRightAfterThe80thCharacterAndKeepsItsColumn)
{
    StringSink paper;
    OutputChannel printer = printerChannel(paper);
    printText(printer, std::string(80, 'x'));
    newLine(printer);  // an empty line on paper
    printText(printer, std::string(70, 'a'));
    printText(printer, std::string(11, 'b'));  // does not fit: a line end first
    printText(printer, "c");
    newLine(printer);
    EXPECT_EQ(paper.bytes(),
              std::string(80, 'x') + "\r\n\r\n" + std::string(70, 'a') + "\r\n" + std::string(11, 'b') + "c\r\n");
}

struct TabCase {
    int fromColumn;
    int tabColumn;
    int rowAfter;
};

TEST(TabTo, WritesBlanksUpToTheColumnAndEndsTheLineWhenPastIt)
{
    const TabCase cases[] = {
        {12, 10, 2},  // past it: the next line, then 9 blanks
        {10, 10, 1},  // there already: nothing written
        {5, 10, 1},
        {81, 10, 2},  // in the deferred wrap
    };
    for (const TabCase& c : cases) {
        test::Session session;
        Screen& screen = session.console.screen;
        printText(session.console.screenOut, std::string(static_cast<std::size_t>(c.fromColumn - 1), 'x'));
        setColor(screen, 14, 1);
        tabTo(session.console.screenOut, c.tabColumn);
        EXPECT_EQ(screen.cursorRow, c.rowAfter) << "from column " << c.fromColumn;
        EXPECT_EQ(screen.cursorColumn, c.tabColumn) << "from column " << c.fromColumn;
        const int firstBlank = c.rowAfter == 1 ? c.fromColumn : 1;
        for (int column = firstBlank; column < c.tabColumn; ++column) {
            EXPECT_EQ(screen.at(c.rowAfter, column), (Cell{' ', 14, 1, false})) << "column " << column;
        }
        if (c.fromColumn == c.tabColumn) {
            EXPECT_EQ(screen.at(1, c.tabColumn).background, 0);
        }
    }
}

TEST(TabTo, OnThePrinterAndInAFileTheBlanksAreOutput)
{
    StringSink paper;
    StringSink file;
    OutputChannel printer = printerChannel(paper);
    OutputChannel results = resultsFileChannel(file);
    tabTo(printer, 12);
    printText(printer, "ABC");
    tabTo(printer, 10);
    printInteger(printer, 4);
    tabTo(results, 5);
    printText(results, "x");
    EXPECT_EQ(paper.bytes(), std::string(11, ' ') + "ABC\r\n" + std::string(9, ' ') + " 4 ");
    EXPECT_EQ(file.bytes(), "    x");
}

TEST(Channels, EachKeepsItsOwnColumn)
{
    test::Session session;
    StringSink paper;
    OutputChannel printer = printerChannel(paper);
    printText(session.console.screenOut, "screen");
    printText(printer, "paper and more");
    printText(session.console.screenOut, "!");
    EXPECT_EQ(session.console.screen.cursorColumn, 8);
    EXPECT_EQ(std::get<PrinterOutput>(printer).column, 15);
}

}  // namespace
}  // namespace qzm
