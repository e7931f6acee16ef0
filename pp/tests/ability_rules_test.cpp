#include "pp/ability_rules.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pp/tests/rule_cases.hpp"

namespace qzm::pp {
namespace {

using test::at;
using test::OneHorseCard;
using test::emptyCall;
using test::missedCall;
using test::pastRace;
using test::typed;

Paceline atDistance(int number, std::int32_t yards, bool about = false)
{
    Paceline paceline = pastRace(number);
    paceline.distance = Distance{yards, about};
    return paceline;
}

TEST(RatedPacelines, AreTheMostRecentThatTheRatingCanRead)
{
    OneHorseCard card;
    auto& pacelines = card.horse.pacelines;
    pacelines = {atDistance(1, 1100), atDistance(2, 1320), atDistance(3, 1650), atDistance(4, 1760),
                 atDistance(5, 1760), atDistance(6, 2200), atDistance(7, 1540, true), atDistance(8, 1320)};
    pacelines[4].fraction6f = Time{7100};   // a mile with its 6-furlong fraction; the 4th has none
    pacelines[5].fractionMile = Time{9700};
    pacelines[7].at(Call::Second).beaten.reset();  // no lengths at 4 furlongs
    EXPECT_EQ(ratedPacelines(card.horse, 3), (std::vector<std::size_t>{1, 4, 5}));
    EXPECT_EQ(ratedPacelines(card.horse, 1), (std::vector<std::size_t>{1}));
    EXPECT_EQ(ratedPacelines(card.horse, 10), (std::vector<std::size_t>{1, 4, 5, 6}));
}

TEST(PastRaceRules, TypeTheCodeTheTimesInFifthsAndTheLengthsAtTheCallsOfItsDistance)
{
    struct Case {
        Paceline paceline;
        std::vector<std::string> typed;  // code, 4-furlong time, second time, lengths at 4 and at the second call
    };
    Paceline sprint = atDistance(1, 1320);
    sprint.fraction4f = Time{4623};
    sprint.finalTime = Time{7023};
    sprint.calls = {at(3, 200), at(2, 150), at(2, 125), at(2, 100)};
    Paceline seven = atDistance(1, 1540, true);
    seven.fraction4f = Time{4510};
    seven.finalTime = Time{8395};
    seven.calls = {at(3, 200), at(1, 0), at(2, 125), at(4, 275)};
    Paceline mile = atDistance(1, 1760);
    mile.fraction4f = Time{4700};
    mile.fraction6f = Time{7195};
    mile.finalTime = Time{9700};
    mile.calls = {at(4, 250), at(5, 400), at(4, 300), at(3, 200)};
    Paceline mileAndAQuarter = atDistance(1, 2200);
    mileAndAQuarter.fraction4f = Time{4800};
    mileAndAQuarter.fractionMile = Time{9610};
    mileAndAQuarter.calls = {at(1, 0, 50), at(2, 125), at(3, 200), at(3, 300)};
    const std::vector<Case> cases{
        {sprint, {"4", "46.1", "70.1", "1.5", "1"}},   // 4 furlongs at the 2nd call, then the finish
        {seven, {"6", "45.1", "84.0", "0", "2.75"}},
        {mile, {"7", "47.0", "72.0", "2.5", "4"}},     // 4 furlongs at the 1st call, 6 at the 2nd
        {mileAndAQuarter, {"11", "48.0", "96.1", "0", "1.25"}},  // the mile at the 2nd call
    };
    for (const Case& c : cases) {
        OneHorseCard card;
        card.horse.pacelines = {c.paceline};
        const RuleContext context = card.context();
        const std::vector<std::string> answers{typed(pastRaceDistance(context)), typed(fourFurlongTime(context)),
                                               typed(secondTime(context)), typed(lengthsAtFour(context)),
                                               typed(lengthsAtSecondCall(context))};
        EXPECT_EQ(answers, c.typed) << c.paceline.distance->yards;
    }
}

TEST(PastRaceRules, TakeThePassesPastRaceAndSayWhenThereIsNone)
{
    OneHorseCard card;
    card.horse.pacelines = {atDistance(1, 1100), atDistance(2, 1430), atDistance(3, 1320)};
    RuleContext context = card.context();
    const RuleAnswer distance = pastRaceDistance(context);
    EXPECT_EQ(typed(distance), "5");
    EXPECT_EQ(test::from(distance), "from paceline 2: distance in yards 1430");
    EXPECT_EQ(test::from(fourFurlongTime(context)), "from paceline 2: 4-furlong fraction 46.00");
    EXPECT_EQ(typed(anotherPastRace(context)), "y");
    context.pastRace = 2;
    EXPECT_EQ(typed(pastRaceDistance(context)), "4");
    EXPECT_EQ(typed(anotherPastRace(context)), "n");
    context.pastRace = 3;
    EXPECT_EQ(test::why(fourFurlongTime(context)), "the horse has no more past races that the rating can read");
    context.pastRacesToRate = 1;
    context.pastRace = 1;
    EXPECT_EQ(typed(anotherPastRace(context)), "n");

    card.horse.pacelines = {atDistance(1, 1100)};
    EXPECT_EQ(test::why(pastRaceDistance(card.context())),
              "the horse has no past race shown with the distance, times and calls the rating needs");
    EXPECT_EQ(typed(anotherPastRace(card.context())), "n");
}

TEST(EarlySpeed, IsWithinTheLengthsAtTheFirstCallInAtLeastHalfTheRacesShown)
{
    struct Case {
        std::vector<AtCall> firstCalls;
        std::string withinTwo;
        std::string withinFive;
    };
    const std::vector<Case> cases{
        {{at(1, 0), at(2, 200), at(3, 250), at(6, 600)}, "y", "y"},  // within 2 is at most 2
        {{at(3, 300), at(2, 250), at(6, 600)}, "n", "y"},
        {{at(6, 550), at(6, 550)}, "n", "n"},
        {{emptyCall, at(1, 0), at(3, 300)}, "?", "y"},  // the empty one decides the first, not the second
        {{emptyCall, at(6, 600), at(6, 700)}, "n", "n"},
        {{missedCall("L"), at(1, 0)}, "y", "y"},
        {{missedCall("L"), at(4, 300)}, "n", "y"},
        {{}, "n", "n"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        OneHorseCard card;
        for (const AtCall& first : cases[i].firstCalls) {
            card.horse.pacelines.push_back(pastRace(static_cast<int>(card.horse.pacelines.size()) + 1));
            card.horse.pacelines.back().at(Call::First) = first;
        }
        EXPECT_EQ(typed(withinTwoLengths(card.context())), cases[i].withinTwo) << "case " << i;
        EXPECT_EQ(typed(withinFiveLengths(card.context())), cases[i].withinFive) << "case " << i;
    }
}

}  // namespace
}  // namespace qzm::pp
