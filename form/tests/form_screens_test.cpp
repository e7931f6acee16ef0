// The screens of the form analysis as the user sees them at a question, colours included.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "form/tests/form_screens.hpp"
#include "form/tests/form_session.hpp"
#include "screen/screen.hpp"

namespace qzm {
namespace {

using namespace test;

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
        setUpDialogueViewport(console.screen);
        BegunHorse horse;
        analyseHorse(console, horse);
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

// The rows of a screen whose viewport shows `shown` from its first row, the rest blank.
std::vector<std::string> screenShowing(const std::vector<std::string>& shown)
{
    std::vector<std::string> rows(screenRows, "");
    std::copy(shown.begin(), shown.end(), rows.begin() + 4);
    return rows;
}

const std::vector<std::string> declining = screenShowing({
    "{*/0}         {14/0}Did MOONLIT FERRY turn in a WORSE performance in its last",
    "{*/0}         {14/0}race than it did in the race before?  {2/0}[Note: If the horse",
    "{*/0}         {2/0}moved up in class for its last race, a poor showing against",
    "{*/0}         {2/0}stronger competition can be excused, and you should answer",
    "{*/0}         {2/0}this question 'n'].",
    "",
    "{*/0}         {14/0}Specifically, was this horse as far or farther behind the",
    "{*/0}         {14/0}leader at the first call of its last race than it was at the",
    "{*/0}         {14/0}first call in the race before that, AND did it also finish",
    "{*/0}         {14/0}its last race more than one length farther behind than in",
    "{*/0}         {14/0}the race before that (y/n)? {^}",
});

const std::vector<std::string> improving = screenShowing({
    "{*/0}         {14/0}Did MOONLIT FERRY turn in a STRONGER performance in its last",
    "{*/0}         {14/0}race than it did in the race before?  {2/0}[Note:  If the horse",
    "{*/0}         {2/0}was dropping in class in its last race, then a good showing",
    "{*/0}         {2/0}against weaker competition is to be expected.  It should not",
    "{*/0}         {2/0}get special credit, and you should answer this question 'n'].",
    "",
    "{*/0}         {14/0}Specifically, did it run more than 1 length closer to the",
    "{*/0}         {14/0}leader (and within 6 lengths of the leader) at at least three",
    "{*/0}         {14/0}consecutive calls in its last race than it did at the",
    "{*/0}         {14/0}corresponding calls in the race before that (y/n)? {^}",
});

struct Comparison {
    std::string what;
    Answers answers;                         // up to the comparison question
    const std::vector<std::string>* screen;  // at the question
    Answers afterwards;                      // the answer to it, and what follows
};

// The note of a comparison question is green on black, from the note on its second row to the end
// of its fourth; everything before and after it is yellow on black, and so is the colour left behind.
TEST(FormScreens, TheNotesOfTheComparisonsAreGreen)
{
    const std::vector<Comparison> comparisons = {
        {"declining, answered y", joined({dirtBoth, {"n", "n", "y", "n", "y"}}), &declining, {"y"}},
        {"declining, answered n", joined({dirtBoth, {"n", "n", "y", "n", "y"}}), &declining, {"n", "n"}},
        {"improving, answered y", joined({dirtBoth, {"n", "y", "y"}}), &improving, {"y", anyKey}},
        {"improving, answered n", joined({dirtBoth, {"n", "y", "y"}}), &improving, {"n"}},
    };
    for (const Comparison& comparison : comparisons) {
        SCOPED_TRACE(comparison.what);
        Session session;
        script(session, comparison.answers);
        session.keys.whenWaiting([&](const Screen& screen) { EXPECT_TRUE(screenIs(screen, *comparison.screen)); });
        script(session, comparison.afterwards);
        ASSERT_EQ(session.run([&](Console& console) {
            setUpDialogueViewport(console.screen);
            BegunHorse horse;
            analyseHorse(console, horse);
        }), 0);
        EXPECT_EQ(session.console.screen.pen, (Pen{14, 0, false}));
    }
}

}  // namespace
}  // namespace qzm
