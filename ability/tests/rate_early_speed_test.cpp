/*
 * Scripts typed answers into a test session, runs rateEarlySpeed on a card with one horse, and
 * checks the points and the text left on the screen. EarlySpeedRun does the whole run in its
 * constructor, so each test builds one per case and then only reads its status, card and session.
 * The tables cover the points by distance and answer, the exact dialogue with its cursor position,
 * and the distances for which nothing is asked.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ability/early_speed.hpp"
#include "testing/expectations.hpp"
#include "testing/session.hpp"

namespace qzm {
namespace {

using test::Session;
using test::viewportIs;

struct EarlySpeedRun {
    Session session;
    RaceCard card;
    int status = -1;

    EarlySpeedRun(DistanceCode today, const std::vector<std::string>& answers)
    {
        // The preset 9 is none of the results expected below, so a call that left the field
        // untouched would fail.
        card.distanceCode = today;
        // Whatever a step before left there, the points are always set.
        card.horses = {HorseEntry{.name = "NORTHERN GLIMMER", .earlySpeedPoints = 9}};
        test::setUpDialogueViewport(session.console.screen);
        // The answers must be queued before the run, which reads them as its keys.
        for (const std::string& answer : answers) {
            session.keys.answer(answer);
        }
        status = session.run([&](Console& console) { rateEarlySpeed(console, card); });
    }
};

TEST(RateEarlySpeed, GivesThePointsOfTheClassForTodaysDistance)
{
    struct Case {
        DistanceCode today;
        std::vector<std::string> answers;
        std::int16_t points;
    };
    // Only a bare y in either case, leading blank allowed, counts as yes: "yes" at distance 7
    // falls through to the second question and gives 2, not 4. An empty answer counts as no.
    const std::vector<Case> cases{
        // within 2 lengths: High
        {4, {"y"}, 6}, {1, {"Y"}, 6}, {5, {" y"}, 6}, {6, {"y"}, 4}, {7, {"y"}, 4},
        // within 5 lengths: Medium
        {4, {"n", "y"}, 3}, {6, {"n", "Y"}, 2}, {7, {"yes", "y"}, 2},
        // neither: None
        {2, {"n", "n"}, 0}, {7, {"n", ""}, 0},
        // codes below the menu count as the shortest races
        {0, {"n", "y"}, 3}, {-4, {"y"}, 6},
    };
    for (const Case& c : cases) {
        // front() needs at least one answer in each case.
        SCOPED_TRACE(::testing::Message() << "today " << c.today << ", first answer " << c.answers.front());
        EarlySpeedRun run(c.today, c.answers);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.card.currentHorse().earlySpeedPoints, c.points);
    }
}

TEST(RateEarlySpeed, AsksTheSecondQuestionOnlyAfterANoAndEndsOnACompleteLine)
{
    const std::string withinTwo = "    Has NORTHERN GLIMMER been within 2 lengths of the lead at the first";
    const std::string withinFive = "    Has NORTHERN GLIMMER been within 5 lengths of the lead at the first";
    const std::string halfTheRaces =
        "    call in at least half of the races shown in the past performances (y/n)? ";
    struct Case {
        DistanceCode today;
        std::vector<std::string> answers;
        std::vector<std::string> viewport;
        int cursorRow;  // column 1: after the empty line below the points
    };
    // The viewport starts at row 5: seven lines fill rows 5 to 11, row 12 stays empty and the
    // cursor waits at 13. With one question, four lines end at row 8, hence 10.
    const std::vector<Case> cases{
        {6, {"n", "Y"},
         {withinTwo, halfTheRaces + "n", "", withinFive, halfTheRaces + "Y", "",
          "         Early Speed Points for NORTHERN GLIMMER = 2"}, 13},
        {7, {"n", "n"},
         {withinTwo, halfTheRaces + "n", "", withinFive, halfTheRaces + "n", "",
          "         Early Speed Points for NORTHERN GLIMMER = 0"}, 13},
        {4, {"y"}, {withinTwo, halfTheRaces + "y", "", "         Early Speed Points for NORTHERN GLIMMER = 6"}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "today " << c.today << ", first answer " << c.answers.front());
        EarlySpeedRun run(c.today, c.answers);
        EXPECT_TRUE(viewportIs(run.session.console.screen, c.viewport));
        EXPECT_EQ(run.session.console.screen.cursorRow, c.cursorRow);
        EXPECT_EQ(run.session.console.screen.cursorColumn, 1);
    }
}

TEST(RateEarlySpeed, AsksAndShowsNothingForRacesLongerThanAMile)
{
    for (const DistanceCode today : {8, 9, 10, 11, 12, 13, 32767}) {
        SCOPED_TRACE(today);
        EarlySpeedRun run(today, {});  // a question would find no key and end the run
        EXPECT_EQ(run.status, 0);
        // The preset 9 must be replaced by 0 even though no question was asked.
        EXPECT_EQ(run.card.currentHorse().earlySpeedPoints, 0);
        EXPECT_TRUE(viewportIs(run.session.console.screen, {}));
        EXPECT_EQ(run.session.console.screen.cursorRow, 5);
    }
}

}  // namespace
}  // namespace qzm
