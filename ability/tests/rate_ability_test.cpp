#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ability/ability.hpp"
#include "testing/expectations.hpp"
#include "testing/session.hpp"

namespace qzm {
namespace {

using test::rowsAre;
using test::Session;
using test::viewportIs;

// The answers of one rated past race, as typed.
struct RaceAnswers {
    std::string code;
    std::string fourFurlongs;
    std::string secondTime;
    std::string lengthsAtFour;
    std::string lengthsAtSecondCall;
};

const RaceAnswers nineteenPoints{"4", "46.0", "70.1", "2", "1.5"};
const RaceAnswers fifteenPoints{"10", "47.1", "72.1", "4.5", "2"};
const RaceAnswers twelvePoints{"4", "44.0", "69.3", "0", "0"};

const std::vector<std::string> distanceMenu{
    "                   1>  4 1/2 furlongs        7>  1 mile",
    "                   2>  5 furlongs            8>  1 mile 70 yds.",
    "                   3>  5 1/2 furlongs        9>  1 1/16 miles",
    "                   4>  6 furlongs           10>  1 1/8 miles",
    "                   5>  6 1/2 furlongs       11>  1 1/4 miles",
    "                   6>  7 furlongs           12>  1 1/2 miles",
};

std::vector<std::string> distanceQuestion(const std::string& typed)
{
    std::vector<std::string> rows = distanceMenu;
    rows.insert(rows.end(), {"", "", "         Length of race for which Ability Speed is being computed? " + typed});
    return rows;
}

// A horse to rate, on a viewport of the run's rows 5 to 19.
struct HorseToRate {
    Session session;
    RaceCard card;
    HorseRating rating;

    HorseToRate()
    {
        card.horses = {HorseEntry{.name = "NORTHERN GLIMMER"}};
        test::setUpDialogueViewport(session.console.screen);
    }

    // A rated race whose points pause runs out before `anotherRace` is typed.
    void typeRace(const RaceAnswers& race, const std::string& anotherRace)
    {
        for (const std::string& answer :
             {race.code, race.fourFurlongs, race.secondTime, race.lengthsAtFour, race.lengthsAtSecondCall}) {
            session.keys.answer(answer);
        }
        session.keys.idle();
        session.keys.answer(anotherRace);
    }

    void typeRefusedDistance(const std::string& code)
    {
        session.keys.answer(code);
        session.keys.idle();
    }

    int runLoop()
    {
        return session.run([&](Console& console) { rateAbility(console, card, rating); });
    }

    std::vector<std::int16_t> slots() const
    {
        const auto& points = card.currentHorse().abilityPoints.points;
        return {points.begin(), points.end()};
    }
};

struct RateAbility : ::testing::Test, HorseToRate {};

TEST_F(RateAbility, OnePassAsksTheDistanceTheTimesAndTheLengthsAndShowsThePointsAfterAPause)
{
    const Screen& screen = session.console.screen;
    session.keys.whenWaiting([](const Screen& shown) { EXPECT_TRUE(viewportIs(shown, distanceQuestion(""))); });
    for (const char* answer : {"4", "46.0", "70.1", "2", "1.5"}) {
        session.keys.answer(answer);
    }
    session.keys.whenWaiting([](const Screen& shown) {
        EXPECT_TRUE(rowsAre(shown, 11, {"              Ability Points for NORTHERN GLIMMER for that race ="}));
    });
    session.keys.idle();
    session.keys.answer("n");

    bool another = true;
    EXPECT_EQ(session.run([&](Console& console) { another = rateOneRace(console, card, rating); }), 0);

    EXPECT_FALSE(another);
    EXPECT_TRUE(viewportIs(screen, {
        "              Time after 4 furlongs (in seconds and fifths)? 46.0",
        "              Time at end of race (in seconds and fifths)? 70.1",
        "",
        "              Lengths behind leader after 4 furlongs? 2",
        "              Lengths behind leader at end of race? 1.5",
        "",
        "              Ability Points for NORTHERN GLIMMER for that race = 19",
        "",
        "",
        "              Do you want to rate another race for this horse (y/n)? n",
    }));
    EXPECT_EQ(screen.cursorRow, 15);
    EXPECT_EQ(rating.ratedRaceCount, 1);
    EXPECT_EQ(card.currentHorse().abilityPoints.points[0], 19);
    EXPECT_EQ(session.keys.now(), Milliseconds(2000));
}

TEST(RateOneRace, AsksTheSecondTimeAndNamesTheSecondCallAsTheDistanceNeeds)
{
    struct Case {
        RaceAnswers race;
        std::vector<std::string> rows;  // from the first row of the viewport
    };
    const std::vector<Case> cases{
        {{"11", "47.0", "96.4", "0", "0"},
         {"              Time after 4 furlongs (in seconds and fifths)? 47.0",
          "              Time after a mile (in seconds and fifths)? 96.4",
          "",
          "              Lengths behind leader after 4 furlongs? 0",
          "              Lengths behind leader after a mile? 0",
          "",
          "              Ability Points for NORTHERN GLIMMER for that race = 14"}},
        {{"7", "46.0", "70.4", "1", "1"},
         {"              Time after 4 furlongs (in seconds and fifths)? 46.0",
          "              Time after 6 furlongs (in seconds and fifths)? 70.4",
          "",
          "              Lengths behind leader after 4 furlongs? 1",
          "              Lengths behind leader after 6 furlongs? 1",
          "",
          "              Ability Points for NORTHERN GLIMMER for that race = 16"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.race.code);
        HorseToRate dialogue;
        dialogue.typeRace(c.race, "n");
        EXPECT_EQ(dialogue.session.run([&](Console& console) { rateOneRace(console, dialogue.card, dialogue.rating); }), 0);
        EXPECT_TRUE(rowsAre(dialogue.session.console.screen, 5, c.rows));
    }
}

TEST(RateAbilityLoop, ARefusedDistanceSaysWhyPausesAndSpendsItsSlot)
{
    struct Refusal {
        std::string code;
        std::string message;
    };
    const std::vector<Refusal> refusals{
        {"1", "Don't use such a short race -- choose another..."},
        {"12", "Don't use such a long race -- choose another..."},
        {"0", "There is no such distance -- choose another..."},
        {"13", "There is no such distance -- choose another..."},
        {"-2", "There is no such distance -- choose another..."},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.code);
        HorseToRate dialogue;
        dialogue.session.keys.answer(refusal.code);
        dialogue.session.keys.whenWaiting([&](const Screen& shown) {
            std::vector<std::string> rows = distanceQuestion(refusal.code);
            rows.insert(rows.end(), {"", "              " + refusal.message});
            EXPECT_TRUE(viewportIs(shown, rows));
        });
        dialogue.session.keys.idle();
        dialogue.session.keys.whenWaiting(
            [](const Screen& shown) { EXPECT_TRUE(viewportIs(shown, distanceQuestion(""))); });
        dialogue.typeRace(nineteenPoints, "n");

        EXPECT_EQ(dialogue.runLoop(), 0);
        EXPECT_EQ(dialogue.rating.ratedRaceCount, 2);
        EXPECT_EQ(dialogue.slots(), (std::vector<std::int16_t>{19, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
        EXPECT_EQ(dialogue.card.currentHorse().abilityPoints.racesRated, 1) << "the refused pass holds no race";
    }
}

TEST_F(RateAbility, EndsOnAnyAnswerButYAndLeavesTheRacesBestFirstOnAClearedViewport)
{
    typeRace(twelvePoints, "y");
    typeRace(nineteenPoints, "Y");
    typeRace(fifteenPoints, "yes");
    EXPECT_EQ(runLoop(), 0);
    EXPECT_EQ(rating.ratedRaceCount, 3);
    EXPECT_EQ(slots(), (std::vector<std::int16_t>{19, 15, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(card.currentHorse().abilityPoints.racesRated, 3);
    EXPECT_TRUE(viewportIs(session.console.screen, {}));
    EXPECT_EQ(session.console.screen.cursorRow, 5);
}

TEST_F(RateAbility, AYesAfterTheFifteenthRaceIsRefusedAndEndsTheLoop)
{
    for (int pass = 1; pass <= 15; ++pass) {
        typeRace(pass % 3 == 0 ? nineteenPoints : pass % 3 == 1 ? twelvePoints : fifteenPoints, "y");
    }
    session.keys.whenWaiting([](const Screen& shown) {
        EXPECT_TRUE(rowsAre(shown, 14, {
            "              Do you want to rate another race for this horse (y/n)? y",
            "",
            "              No more than 15 races can be rated for one horse.",
        }));
    });
    session.keys.idle();

    EXPECT_EQ(runLoop(), 0);
    EXPECT_EQ(rating.ratedRaceCount, 15);
    EXPECT_EQ(slots(), (std::vector<std::int16_t>{19, 19, 19, 19, 19, 15, 15, 15, 15, 15, 12, 12, 12, 12, 12}));
    EXPECT_TRUE(viewportIs(session.console.screen, {}));
}

TEST_F(RateAbility, ADistanceRefusedInTheFifteenthPassEndsTheLoop)
{
    for (int pass = 1; pass <= 14; ++pass) {
        typeRefusedDistance("1");
    }
    session.keys.answer("12");
    session.keys.idle();
    session.keys.whenWaiting([](const Screen& shown) {
        EXPECT_TRUE(rowsAre(shown, 14, {
            "",
            "              Don't use such a long race -- choose another...",
            "",
            "              No more than 15 races can be rated for one horse.",
        }));
    });
    session.keys.idle();

    EXPECT_EQ(runLoop(), 0);
    EXPECT_EQ(rating.ratedRaceCount, 15);
    EXPECT_EQ(slots(), std::vector<std::int16_t>(15, 0));
}

TEST_F(RateAbility, AKeyTypedDuringAPauseEndsItAndStartsTheNextAnswer)
{
    session.keys.answer("12");
    session.keys.type("4");  // during the refusal's pause
    session.keys.whenWaiting([](const Screen& shown) { EXPECT_TRUE(viewportIs(shown, distanceQuestion("4"))); });
    session.keys.type("{Enter}");
    for (const char* answer : {"46.0", "70.1", "2", "1.5"}) {
        session.keys.answer(answer);
    }
    session.keys.type("n{Enter}");  // during the points pause

    EXPECT_EQ(runLoop(), 0);
    EXPECT_EQ(session.keys.now(), Milliseconds(0));  // neither pause ran out
    EXPECT_EQ(rating.ratedRaceCount, 2);
    EXPECT_EQ(slots()[0], 19);
}

TEST_F(RateAbility, TheAnswerTypedDuringThePointsPauseFollowsThePoints)
{
    for (const char* answer : {"4", "46.0", "70.1", "2", "1.5"}) {
        session.keys.answer(answer);
    }
    session.keys.type("n{Enter}");
    EXPECT_EQ(session.run([&](Console& console) { rateOneRace(console, card, rating); }), 0);
    EXPECT_TRUE(rowsAre(session.console.screen, 11, {
        "              Ability Points for NORTHERN GLIMMER for that race = 19",
        "",
        "",
        "              Do you want to rate another race for this horse (y/n)? n",
    }));
}

}  // namespace
}  // namespace qzm
