// The screens of the form analysis as the user sees them at a question, colours included.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/screen.hpp"
#include "form/tests/form_screens.hpp"
#include "form/tests/form_session.hpp"

namespace qzm {
namespace {

using namespace testing;

const Answers dirtBoth = {"y", "1", "1"};
const Answers noCriterion = {"n", "n", "n", "n", "n", "n", "n"};

// The screen when the analysis, given these answers, waits for the next one.
std::optional<Screen> screenAtNextWait(const Answers& answers)
{
    Session session;
    script(session, answers);
    std::optional<Screen> seen;
    session.keys.whenWaiting([&](const Screen& screen) { seen = screen; });
    session.run([&](Console& console) {
        screenAsTheDriverLeavesIt(console);
        HorseRating rating;
        analyseHorse(console, rating);
    });
    return seen;
}

struct ScreenAtQuestion {
    std::string what;
    Answers answers;
    Rows viewport;
};

TEST(FormScreens, AtTheirQuestions)
{
    const std::vector<ScreenAtQuestion> screens = {
        {"the first question below the opening lines", {},
         {"         The first step is to determine whether MOONLIT FERRY is",
          "         currently in good form or not.",
          "",
          "         Has this horse raced within the past 28 days (y/n)?"}},
        {"a refused answer puts only the question proper again, at column 1; the Big Win questions below",
         joined({dirtBoth, {"a,b", "y", "y"}}),
         {"         Did MOONLIT FERRY win its last race (y/n)? a,b",
          "",
          "Redo from start",
          " win its last race (y/n)? y",
          "",
          "         Was the win by more than 3 lengths (y/n)? y",
          "",
          "         Was MOONLIT FERRY ahead by more than 1 length at the first",
          "         call (y/n)?"}},
        {"gain of 5", joined({dirtBoth, {"n"}}),
         {"         Did MOONLIT FERRY, in its last race, make a gain of 5 (horses",
          "         passed, or lengths gained on the leader, or a combination of",
          "         the two) at the end of which it was less than 6 lengths",
          "         behind the leader (y/n)?"}},
        {"second place", joined({dirtBoth, {"n", "n"}}),
         {"         Did MOONLIT FERRY finish second in its last race (y/n)?"}},
        {"two calls", joined({dirtBoth, {"n", "n", "n"}}),
         {"         Was MOONLIT FERRY less than 3 lengths behind the leader at any",
          "         two calls of its last race (y/n)?"}},
        {"contention", joined({dirtBoth, {"n", "n", "n", "n"}}),
         {"         Did MOONLIT FERRY, in its last race, keep within 6 lengths",
          "         of the leader at all times (and thus stay in contention)",
          "         while never gaining or losing more than 2 lengths between",
          "         any two successive calls (y/n)?"}},
        {"any point, then the moderate class drop", joined({dirtBoth, {"n", "n", "n", "n", "n", "y"}}),
         {"         Was MOONLIT FERRY less than 3 lengths behind the leader at any",
          "         point in its last race (y/n)? y",
          "",
          "         Is MOONLIT FERRY dropping in class by at least 20% but less than",
          "         40% from its last race (y/n)?"}},
        {"gain of 3, then the class drop", joined({dirtBoth, {"n", "n", "n", "n", "n", "n", "y"}}),
         {"         Did MOONLIT FERRY, in its last race, make a gain of 3 (horses",
          "         passed, or lengths gained on the leader, or a combination of",
          "         the two) at the end of which it was less than 6 lengths",
          "         behind the leader (y/n)? y",
          "",
          "         Is MOONLIT FERRY dropping in class from its last",
          "         race (y/n)?"}},
        {"the dirt re-check announced", joined({{"y", "1", "2"}, noCriterion, {"y"}}),
         joined({dirtRecheck("y"),
                 {"",
                  "         Let's check the form in that dirt race...",
                  "",
                  "",
                  "                 Press any key when you are ready to continue..."}})},
        {"the last-race questions again after the re-check", joined({{"y", "1", "2"}, noCriterion, {"y", anyKey}}),
         {"         Did MOONLIT FERRY win its last race (y/n)?"}},
        {"the decline check", joined({dirtBoth, {"n", "n", "y", "n", "y"}}), decliningCheck("")},
        {"the improvement check", joined({dirtBoth, {"n", "y", "y"}}), improvingCheck("")},
    };
    for (const ScreenAtQuestion& expected : screens) {
        SCOPED_TRACE(expected.what);
        const std::optional<Screen> seen = screenAtNextWait(expected.answers);
        ASSERT_TRUE(seen.has_value()) << "no further question";
        EXPECT_TRUE(viewportIs(*seen, expected.viewport));
    }
}

::testing::AssertionResult cellsAre(const Screen& screen, int row, int firstColumn, int lastColumn, int foreground,
                                    int background)
{
    for (int column = firstColumn; column <= lastColumn; ++column) {
        const Cell& cell = screen.at(row, column);
        if (cell.foreground != foreground || cell.background != background || cell.blink) {
            return ::testing::AssertionFailure()
                   << "row " << row << ", column " << column << " is " << int{cell.foreground} << " on "
                   << int{cell.background} << ", not " << foreground << " on " << background;
        }
    }
    return ::testing::AssertionSuccess();
}

int lastColumnOfText(const Screen& screen, int row)
{
    return static_cast<int>(rowText(screen, row).size());
}

struct Comparison {
    std::string what;
    Answers answers;      // up to the comparison question
    int noteColumns;      // of the note on the question's second row
    Answers afterwards;   // the answer to it, and what follows
};

// The note of a comparison question is green on black, from the note on its second row to the end
// of its fourth; everything before and after it is yellow on black, and so is the colour left behind.
TEST(FormScreens, TheNotesOfTheComparisonsAreGreen)
{
    const int questionRow = 5;
    const int noteColumn = 48;  // after "race than it did in the race before?  " from column 10
    const std::vector<Comparison> comparisons = {
        {"declining, answered y", joined({dirtBoth, {"n", "n", "y", "n", "y"}}), 19, {"y"}},
        {"declining, answered n", joined({dirtBoth, {"n", "n", "y", "n", "y"}}), 19, {"n", "n"}},
        {"improving, answered y", joined({dirtBoth, {"n", "y", "y"}}), 20, {"y", anyKey}},
        {"improving, answered n", joined({dirtBoth, {"n", "y", "y"}}), 20, {"n"}},
    };
    for (const Comparison& comparison : comparisons) {
        SCOPED_TRACE(comparison.what);
        Session session;
        script(session, comparison.answers);
        bool asked = false;
        session.keys.whenWaiting([&](const Screen& screen) {
            asked = true;
            EXPECT_TRUE(cellsAre(screen, questionRow, 1, lastColumnOfText(screen, questionRow), 14, 0));
            EXPECT_TRUE(cellsAre(screen, questionRow + 1, 1, noteColumn - 1, 14, 0));
            EXPECT_TRUE(cellsAre(screen, questionRow + 1, noteColumn, noteColumn + comparison.noteColumns - 1, 2, 0));
            for (int row = questionRow + 2; row <= questionRow + 4; ++row) {
                EXPECT_TRUE(cellsAre(screen, row, 1, lastColumnOfText(screen, row), 2, 0));
            }
            for (int row = questionRow + 5; row <= screen.viewportBottom; ++row) {
                EXPECT_TRUE(cellsAre(screen, row, 1, screenColumns, 14, 0));
            }
        });
        script(session, comparison.afterwards);
        ASSERT_EQ(session.run([&](Console& console) {
            screenAsTheDriverLeavesIt(console);
            HorseRating rating;
            analyseHorse(console, rating);
        }), 0);
        EXPECT_TRUE(asked);
        EXPECT_EQ(session.console.screen.foreground, 14);
        EXPECT_EQ(session.console.screen.background, 0);
    }
}

}  // namespace
}  // namespace qzm
