#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ability/ability.hpp"
#include "console/testing/expectations.hpp"

namespace qzm {
namespace {

using test::Session;
using test::viewportIs;

struct EarlySpeedRun {
    Session session;
    RaceCard card;
    HorseRating rating;
    int status = -1;

    EarlySpeedRun(DistanceCode today, const std::vector<std::string>& answers)
    {
        card.distanceCode = today;
        card.horses = {HorseEntry{.name = "NORTHERN GLIMMER"}};
        rating.earlySpeedPoints = 9;  // whatever a step before left: it is always set
        setViewport(session.console.screen, 5, 19);
        for (const std::string& answer : answers) {
            session.keys.answer(answer);
        }
        status = session.run([&](Console& console) { rateEarlySpeed(console, card, rating); });
    }
};

TEST(RateEarlySpeed, GivesThePointsOfTheClassForTodaysDistance)
{
    struct Case {
        DistanceCode today;
        std::vector<std::string> answers;
        std::int16_t points;
    };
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
        SCOPED_TRACE(::testing::Message() << "today " << c.today << ", first answer " << c.answers.front());
        EarlySpeedRun run(c.today, c.answers);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.rating.earlySpeedPoints, c.points);
    }
}

TEST(RateEarlySpeed, AsksTheSecondQuestionOnlyAfterANoAndEndsOnACompleteLine)
{
    EarlySpeedRun run(6, {"n", "Y"});
    EXPECT_TRUE(viewportIs(run.session.console.screen, {
        "    Has NORTHERN GLIMMER been within 2 lengths of the lead at the first",
        "    call in at least half of the races shown in the past performances (y/n)? n",
        "",
        "    Has NORTHERN GLIMMER been within 5 lengths of the lead at the first",
        "    call in at least half of the races shown in the past performances (y/n)? Y",
        "",
        "         Early Speed Points for NORTHERN GLIMMER = 2",
        "",
    }));
    EXPECT_EQ(run.session.console.screen.cursorRow, 13);
    EXPECT_EQ(run.session.console.screen.cursorColumn, 1);

    EarlySpeedRun none(7, {"n", "n"});
    EXPECT_TRUE(viewportIs(none.session.console.screen, {
        "    Has NORTHERN GLIMMER been within 2 lengths of the lead at the first",
        "    call in at least half of the races shown in the past performances (y/n)? n",
        "",
        "    Has NORTHERN GLIMMER been within 5 lengths of the lead at the first",
        "    call in at least half of the races shown in the past performances (y/n)? n",
        "",
        "         Early Speed Points for NORTHERN GLIMMER = 0",
    }));

    EarlySpeedRun high(4, {"y"});
    EXPECT_TRUE(viewportIs(high.session.console.screen, {
        "    Has NORTHERN GLIMMER been within 2 lengths of the lead at the first",
        "    call in at least half of the races shown in the past performances (y/n)? y",
        "",
        "         Early Speed Points for NORTHERN GLIMMER = 6",
    }));
}

TEST(RateEarlySpeed, AsksAndShowsNothingForRacesLongerThanAMile)
{
    for (const DistanceCode today : {8, 9, 10, 11, 12, 13, 32767}) {
        SCOPED_TRACE(today);
        EarlySpeedRun run(today, {});  // a question would find no key and end the run
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.rating.earlySpeedPoints, 0);
        EXPECT_TRUE(viewportIs(run.session.console.screen, {}));
        EXPECT_EQ(run.session.console.screen.cursorRow, 5);
    }
}

}  // namespace
}  // namespace qzm
