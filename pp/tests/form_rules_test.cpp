#include "pp/form_rules.hpp"

#include <functional>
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
using test::on;
using test::pastRace;
using test::typed;

using Calls = std::array<AtCall, 4>;
using CardSetup = std::function<void(OneHorseCard&)>;

// The horse's last race with these calls, and nothing else shown.
CardSetup lastRace(Calls calls)
{
    return [calls](OneHorseCard& card) { card.horse.pacelines = {pastRace(1, calls)}; };
}

std::string answerOf(RuleAnswer (*rule)(const RuleContext&), const CardSetup& setup)
{
    OneHorseCard card;
    setup(card);
    return typed(rule(card.context()));
}

TEST(RecentRace, IsALastRaceAtMost28DaysBeforeToday)
{
    struct Case {
        std::vector<Date> raced;
        std::string answer;
    };
    const std::vector<Case> cases{
        {{on(2026, 12, 13)}, "y"},
        {{on(2026, 12, 6), on(2026, 11, 1)}, "y"},  // 28 days
        {{on(2026, 12, 5)}, "n"},                   // 29 days
        {{}, "n"},                                  // no race shown
    };
    for (const Case& c : cases) {
        const std::string answer = answerOf(recentRace, [&](OneHorseCard& card) {
            for (std::size_t i = 0; i < c.raced.size(); ++i) {
                card.horse.pacelines.push_back(pastRace(static_cast<int>(i) + 1));
                card.horse.pacelines.back().date = c.raced[i];
            }
        });
        EXPECT_EQ(answer, c.answer) << c.raced.size();
    }
    OneHorseCard card;
    lastRace({})(card);
    EXPECT_EQ(test::from(recentRace(card.context())),
              "from today's race: date 01/03/2027; paceline 1: date 12/13/2026");
}

TEST(StakesException, IsAStakesOrAnAllowanceForAPurseOf50000TodayOrLastTime)
{
    struct Case {
        std::optional<RaceType> today;
        std::optional<int> todaysPurse;
        std::optional<RaceType> last;  // nothing: no race shown
        std::string answer;
    };
    using enum RaceType;
    const std::vector<Case> cases{
        {Grade2, 300000, Claiming, "y"},
        {Claiming, 25000, NongradedStakes, "y"},
        {Allowance, 50000, std::nullopt, "y"},
        {AllowanceOptionalClaiming, 60000, Claiming, "y"},
        {Allowance, 49999, Claiming, "n"},
        {StarterAllowance, 80000, Claiming, "n"},  // a starter allowance is no high-priced one
        {Claiming, 25000, std::nullopt, "n"},
        {std::nullopt, 25000, Grade1, "y"},        // today's race type empty: the last race decides
        {Allowance, std::nullopt, Grade1, "y"},
        {std::nullopt, 25000, Claiming, "?"},      // today's race type decides and is empty
        {Allowance, std::nullopt, Claiming, "?"},  // its purse decides and is empty
    };
    for (const Case& c : cases) {
        const std::string answer = answerOf(stakesException, [&](OneHorseCard& card) {
            card.race.raceType = c.today;
            card.race.purse = c.todaysPurse;
            if (c.last) {
                card.horse.pacelines = {pastRace(1)};
                card.horse.pacelines[0].raceType = c.last;
            }
        });
        EXPECT_EQ(answer, c.answer) << c.todaysPurse.value_or(-1);
    }
}

TEST(RecentWorkouts, AreFourInSixWeeksEvenlySpacedOneAt12SecondsAFurlongOrFaster)
{
    struct Work {
        Date date;
        std::optional<Time> time;
        std::int32_t yards = 880;
    };
    struct Case {
        std::vector<Work> works;
        std::string answer;
    };
    const Time slow{4900};
    const std::vector<Case> cases{
        {{{on(2026, 12, 31), slow}, {on(2026, 12, 24), Time{4800}}, {on(2026, 12, 17), slow}, {on(2026, 12, 10), slow}},
         "y"},  // 48 seconds for 4 furlongs is 12 a furlong
        {{{on(2026, 12, 31), slow}, {on(2026, 12, 24), Time{4801}}, {on(2026, 12, 17), slow}, {on(2026, 12, 10), slow}},
         "n"},
        {{{on(2026, 12, 31), Time{5900}, 1100}, {on(2026, 12, 24), slow}, {on(2026, 12, 17), slow}}, "n"},  // three
        {{{on(2026, 12, 22), Time{5900}, 1100}, {on(2026, 12, 12), slow}, {on(2026, 12, 2), slow},
          {on(2026, 11, 22), slow}},
         "y"},  // the fourth 42 days before today
        {{{on(2026, 12, 20), Time{5900}, 1100}, {on(2026, 12, 10), slow}, {on(2026, 11, 30), slow},
          {on(2026, 11, 20), slow}},
         "n"},  // 44 days
        {{{on(2026, 12, 31), Time{4700}}, {on(2026, 12, 30), slow}, {on(2026, 12, 20), slow}, {on(2026, 12, 10), slow}},
         "n"},  // gaps of 1, 10 and 10 days
        {{{on(2026, 12, 31), slow}, {on(2026, 12, 25), slow}, {on(2026, 12, 13), slow}, {on(2026, 12, 1), slow}},
         "n"},  // 6, 12 and 12: evenly enough, none fast
        {{{on(2026, 12, 31), slow}, {on(2026, 12, 24), std::nullopt}, {on(2026, 12, 17), slow},
          {on(2026, 12, 10), slow}},
         "?"},  // the empty time could be the fast one
        {{{on(2026, 12, 31), Time{4700}}, {on(2026, 12, 24), std::nullopt}, {on(2026, 12, 17), slow},
          {on(2026, 12, 10), slow}},
         "y"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string answer = answerOf(recentWorkouts, [&](OneHorseCard& card) {
            int number = 1;
            for (const Work& work : cases[i].works) {
                card.horse.workouts.push_back(
                    Workout{number++, work.date, "AQU", Distance{work.yards, false}, work.time, false});
            }
        });
        EXPECT_EQ(answer, cases[i].answer) << "case " << i;
    }
}

TEST(RecentWorkouts, NameEachWorkoutOnceWithTheTimesThatDecidedTheAnswer)
{
    const auto noted = [](std::int32_t secondTime) {
        OneHorseCard card;
        const std::vector<std::pair<Date, std::int32_t>> works{{on(2026, 12, 31), 4900},
                                                                {on(2026, 12, 24), secondTime},
                                                                {on(2026, 12, 17), 4900},
                                                                {on(2026, 12, 10), 4900}};
        int number = 1;
        for (const auto& [date, hundredths] : works) {
            card.horse.workouts.push_back(
                Workout{number++, date, "AQU", Distance{880, false}, Time{hundredths}, false});
        }
        return test::from(recentWorkouts(card.context()));
    };
    // None fast: every time read is named, as the no rests on all four.
    EXPECT_EQ(noted(4900), "from today's race: date 01/03/2027; "
                           "workout 1: date 12/31/2026, time 49.00, distance in yards 880; "
                           "workout 2: date 12/24/2026, time 49.00, distance in yards 880; "
                           "workout 3: date 12/17/2026, time 49.00, distance in yards 880; "
                           "workout 4: date 12/10/2026, time 49.00, distance in yards 880");
    // The second fast: the times up to it.
    EXPECT_EQ(noted(4800), "from today's race: date 01/03/2027; "
                           "workout 1: date 12/31/2026, time 49.00, distance in yards 880; "
                           "workout 2: date 12/24/2026, time 48.00, distance in yards 880; "
                           "workout 3: date 12/17/2026; workout 4: date 12/10/2026");
}

TEST(Surfaces, DirtAndAllWeatherAre1TurfIs2)
{
    struct Case {
        std::optional<Surface> surface;
        bool allWeather;
        std::string answer;
    };
    using enum Surface;
    const std::vector<Case> cases{
        {Dirt, false, "1"}, {InnerDirt, false, "1"}, {Dirt, true, "1"},  {Turf, false, "2"},
        {InnerTurf, false, "2"}, {Steeplechase, false, "?"}, {std::nullopt, false, "?"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(answerOf(todaySurface,
                           [&](OneHorseCard& card) {
                               card.race.surface = c.surface;
                               card.race.allWeather = c.allWeather;
                           }),
                  c.answer);
        EXPECT_EQ(answerOf(lastRaceSurface,
                           [&](OneHorseCard& card) {
                               card.horse.pacelines = {pastRace(1)};
                               card.horse.pacelines[0].surface = c.surface;
                               card.horse.pacelines[0].allWeather = c.allWeather;
                           }),
                  c.answer);
    }
    EXPECT_EQ(answerOf(lastRaceSurface, [](OneHorseCard&) {}), "?");  // no race shown
}

Record turf(std::optional<int> starts, std::optional<int> wins, std::optional<int> places)
{
    return Record{starts, wins, places, 0, 0};
}

TEST(TurfRecord, HasStartsAndWins20PercentOrWinsAndPlaces33)
{
    struct Case {
        Record turf;
        std::string experience;
        std::string form;
    };
    const std::vector<Case> cases{
        {turf(10, 2, 0), "y", "y"},   {turf(10, 1, 2), "y", "n"},  // 20% wins; 30% wins and places
        {turf(9, 1, 2), "y", "y"},    {turf(100, 10, 23), "y", "y"}, {turf(100, 10, 22), "y", "n"},
        {turf(0, 0, 0), "n", "n"},    {turf(std::nullopt, 0, 0), "?", "?"}, {turf(4, std::nullopt, 1), "y", "?"},
        {turf(4, 1, std::nullopt), "y", "y"}, {turf(9, std::nullopt, 3), "y", "y"},  // the counts there are enough
    };
    for (const Case& c : cases) {
        const CardSetup setup = [&](OneHorseCard& card) { card.horse.turf = c.turf; };
        EXPECT_EQ(answerOf(turfExperience, setup), c.experience) << c.turf.starts.value_or(-1);
        EXPECT_EQ(answerOf(turfForm, setup), c.form) << c.turf.starts.value_or(-1);
    }
    // Without the turf record, a turf race shown is experience enough.
    const CardSetup turfRaceShown = [](OneHorseCard& card) {
        card.horse.pacelines = {pastRace(1), pastRace(2)};
        card.horse.pacelines[1].surface = Surface::InnerTurf;
    };
    EXPECT_EQ(answerOf(turfExperience, turfRaceShown), "y");
}

TEST(LastRaceFinish, IsAWinOrASecondByTheFinishPosition)
{
    struct Case {
        AtCall finish;
        std::string win;
        std::string second;
    };
    const std::vector<Case> cases{
        {at(1, 0, 150), "y", "n"},
        {at(2, 150), "n", "y"},
        {at(7, 900), "n", "n"},
        {missedCall("P"), "n", "n"},  // pulled up
        {emptyCall, "?", "?"},
    };
    for (const Case& c : cases) {
        const CardSetup setup = lastRace({at(1, 0), at(1, 0), at(1, 0), c.finish});
        EXPECT_EQ(answerOf(lastRaceWin, setup), c.win) << c.finish.positionCode;
        EXPECT_EQ(answerOf(finishedSecond, setup), c.second) << c.finish.positionCode;
    }
    EXPECT_EQ(answerOf(lastRaceWin, [](OneHorseCard&) {}), "?");
}

TEST(BigWin, IsWonByMoreThan3LengthsFromNoMoreThanALengthAheadAtTheFirstCall)
{
    // The position and the lead margin; the lengths behind of a leader are 0.
    const auto leading = [](std::optional<std::int32_t> margin) {
        return AtCall{1, "", Lengths{0}, margin ? std::optional(Lengths{*margin}) : std::nullopt};
    };
    struct Case {
        AtCall first;
        AtCall finish;
        std::string byMoreThanThree;
        std::string aheadAtFirstCall;
    };
    const std::vector<Case> cases{
        {leading(125), leading(325), "y", "y"},
        {leading(100), leading(300), "n", "n"},  // more than: 3 and 1 are not
        {at(2, 50), leading(800), "y", "n"},
        {leading(std::nullopt), leading(std::nullopt), "?", "?"},
        {leading(125), at(2, 450), "n", "y"},  // the margin of a second is the lengths it was beaten
        {leading(125), AtCall{std::nullopt, "", Lengths{0}, Lengths{450}}, "y", "y"},  // a win typed: its margin
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const CardSetup setup = lastRace({cases[i].first, at(1, 0), at(1, 0), cases[i].finish});
        EXPECT_EQ(answerOf(winMargin, setup), cases[i].byMoreThanThree) << "case " << i;
        EXPECT_EQ(answerOf(firstCallLead, setup), cases[i].aheadAtFirstCall) << "case " << i;
    }
}

TEST(Gain, IsHorsesPassedPlusLengthsGainedBetweenAnyTwoCallsEndingLessThan6Behind)
{
    struct Case {
        Calls calls;
        std::string ofFive;
        std::string ofThree;
    };
    const std::vector<Case> cases{
        {{at(8, 600), at(6, 450), at(4, 300), at(2, 100)}, "y", "y"},
        {{at(7, 400), at(6, 400), at(5, 300), at(4, 200)}, "y", "y"},  // 3 horses and 2 lengths
        {{at(6, 300), at(4, 200), at(4, 200), at(4, 250)}, "n", "y"},  // 2 horses and a length
        {{at(5, 500), at(5, 500), at(5, 500), at(5, 450)}, "n", "n"},
        {{at(9, 1200), at(7, 900), at(5, 650), at(4, 600)}, "n", "n"},  // never less than 6 behind
        {{at(3, 100), at(6, 500), at(3, 200), at(5, 400)}, "y", "y"},   // from the 2nd call to the stretch
        {{at(1, 0), at(3, 300), at(6, 700), at(8, 1000)}, "n", "n"},
        {{at(5, 500), emptyCall, at(5, 500), at(5, 450)}, "?", "?"},
        {{at(8, 600), emptyCall, at(4, 300), at(2, 100)}, "y", "y"},    // the calls given decide it
        {{at(8, 600), missedCall("L"), at(7, 550), at(7, 550)}, "n", "n"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(answerOf(gainOfFive, lastRace(cases[i].calls)), cases[i].ofFive) << "case " << i;
        EXPECT_EQ(answerOf(gainOfThree, lastRace(cases[i].calls)), cases[i].ofThree) << "case " << i;
    }
}

TEST(CloseToTheLeader, IsLessThan3LengthsBehindAtTwoCallsOrAtAnyOne)
{
    struct Case {
        Calls calls;
        std::string atTwo;
        std::string atAny;
    };
    const std::vector<Case> cases{
        {{at(1, 0), at(2, 100), at(4, 350), at(5, 500)}, "y", "y"},
        {{at(4, 400), at(3, 250), at(4, 350), at(5, 500)}, "n", "y"},
        {{at(3, 300), at(3, 300), at(3, 300), at(3, 300)}, "n", "n"},  // 3 is not less than 3
        {{at(5, 500), at(5, 500), at(5, 500), emptyCall}, "n", "?"},  // one empty call cannot make two
        {{at(1, 0), at(1, 0), emptyCall, emptyCall}, "y", "y"},
        {{at(4, 400), at(3, 250), emptyCall, at(5, 500)}, "?", "y"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(answerOf(closeAtTwoCalls, lastRace(cases[i].calls)), cases[i].atTwo) << "case " << i;
        EXPECT_EQ(answerOf(closeAtAnyPoint, lastRace(cases[i].calls)), cases[i].atAny) << "case " << i;
    }
}

TEST(InContention, IsWithin6LengthsAtEveryCallNeverGainingOrLosingMoreThan2)
{
    struct Case {
        Calls calls;
        std::string answer;
    };
    const std::vector<Case> cases{
        {{at(4, 400), at(4, 300), at(3, 200), at(3, 100)}, "y"},
        {{at(6, 600), at(6, 600), at(6, 600), at(6, 600)}, "y"},  // within 6 is at most 6
        {{at(6, 650), at(6, 600), at(6, 600), at(6, 600)}, "n"},
        {{at(1, 0), at(2, 200), at(1, 0), at(2, 200)}, "y"},
        {{at(1, 0), at(3, 250), at(2, 100), at(1, 0)}, "n"},
        {{at(4, 400), emptyCall, at(3, 200), at(3, 100)}, "?"},
        {{at(4, 400), emptyCall, at(8, 900), at(3, 100)}, "n"},
        {{at(4, 400), at(4, 300), missedCall("F"), emptyCall}, "n"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(answerOf(inContention, lastRace(cases[i].calls)), cases[i].answer) << "case " << i;
    }
}

TEST(ClassDrop, IsByTheClaimingPricesWhereBothAreClaimingRacesElseByThePurses)
{
    struct Case {
        std::optional<int> todaysPrice;  // the horse's
        std::optional<int> lastPrice;
        std::optional<int> todaysPurse;
        std::optional<int> lastPurse;
        std::string moderate;  // 20% to less than 40%
        std::string any;
        std::string dump;      // 40% or more
    };
    const std::optional<int> none;
    const std::vector<Case> cases{
        {16000, 20000, 25000, 25000, "y", "y", "n"},
        {12500, 20000, 25000, 25000, "y", "y", "n"},
        {12000, 20000, 25000, 25000, "n", "y", "y"},
        {17000, 20000, 25000, 25000, "n", "y", "n"},
        {20000, 20000, 25000, 40000, "n", "n", "n"},  // the prices decide, not the purses
        {25000, 20000, 25000, 25000, "n", "n", "n"},
        {none, 20000, 40000, 50000, "y", "y", "n"},    // not claiming today: the purses
        {16000, none, 25000, 60000, "n", "y", "y"},
        {none, none, 40000, none, "?", "?", "?"},
    };
    for (const Case& c : cases) {
        const CardSetup setup = [&](OneHorseCard& card) {
            card.horse.claimingPrice = c.todaysPrice;
            card.race.purse = c.todaysPurse;
            if (!c.todaysPrice) {
                card.race.raceType = RaceType::Allowance;
            }
            card.horse.pacelines = {pastRace(1)};
            card.horse.pacelines[0].claimingPrice = c.lastPrice;
            card.horse.pacelines[0].purse = c.lastPurse;
        };
        const std::string label =
            std::to_string(c.todaysPrice.value_or(0)) + " " + std::to_string(c.lastPrice.value_or(0));
        EXPECT_EQ(answerOf(moderateClassDrop, setup), c.moderate) << label;
        EXPECT_EQ(answerOf(classDrop, setup), c.any) << label;
        EXPECT_EQ(answerOf(dumpCheck, setup), c.dump) << label;
    }
}

TEST(ClassDrop, TakesTheRacesClaimingPriceWhereTheHorseHasNone)
{
    OneHorseCard card;
    card.horse.claimingPrice.reset();
    card.horse.pacelines = {pastRace(1)};
    const RuleAnswer answer = moderateClassDrop(card.context());
    EXPECT_EQ(typed(answer), "y");
    EXPECT_EQ(test::from(answer), "from paceline 1: claiming price 20000; today's race: claiming price 16000");
}

// Today on dirt; the last race on turf, and before it the races given.
CardSetup afterTurf(std::vector<std::pair<Date, std::optional<Surface>>> earlier)
{
    return [earlier](OneHorseCard& card) {
        card.horse.pacelines = {pastRace(1)};
        card.horse.pacelines[0].surface = Surface::Turf;
        for (const auto& [date, surface] : earlier) {
            card.horse.pacelines.push_back(pastRace(static_cast<int>(card.horse.pacelines.size()) + 1));
            card.horse.pacelines.back().date = date;
            card.horse.pacelines.back().surface = surface;
        }
    };
}

TEST(DirtRecheck, FindsADirtRaceWithin28DaysBeforeTheLastTurfRace)
{
    struct Case {
        std::vector<std::pair<Date, std::optional<Surface>>> earlier;
        std::string answer;
    };
    const std::vector<Case> cases{
        {{{on(2026, 11, 20), Surface::Dirt}}, "y"},
        {{{on(2026, 11, 29), Surface::Turf}, {on(2026, 11, 15), Surface::Dirt}}, "y"},  // 28 days
        {{{on(2026, 11, 14), Surface::Dirt}}, "n"},
        {{}, "n"},
        {{{on(2026, 11, 29), std::nullopt}, {on(2026, 11, 1), Surface::Dirt}}, "?"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(answerOf(dirtRecheck, afterTurf(c.earlier)), c.answer) << c.earlier.size();
    }
}

TEST(DirtRecheck, TakenTheLastRaceQuestionsReadThatDirtRaceAndTheRaceBeforeIt)
{
    OneHorseCard card;
    afterTurf({{on(2026, 11, 29), Surface::Turf}, {on(2026, 11, 22), Surface::Dirt}, {on(2026, 10, 1), Surface::Dirt}})(
        card);
    card.horse.pacelines[0].at(Call::Finish) = at(6, 800);
    card.horse.pacelines[2].at(Call::Finish) = at(1, 0, 250);
    RuleContext context = card.context();
    EXPECT_EQ(typed(lastRaceWin(context)), "n");
    context.dirtRecheckTaken = true;
    const RuleAnswer win = lastRaceWin(context);
    EXPECT_EQ(typed(win), "y");
    EXPECT_EQ(test::from(win), "from paceline 3: finish position 1");
    EXPECT_EQ(typed(earlierRaceRecency(context)), "n");  // 52 days before the dirt race

    card.horse.pacelines.resize(1);
    EXPECT_EQ(test::why(lastRaceWin(context)),
              "the horse has no dirt race shown within 28 days before its last turf race");
}

TEST(EarlierRaceRecency, IsTheRaceBeforeWithin28DaysOfTheLastRace)
{
    struct Case {
        std::optional<Date> before;
        std::string answer;
    };
    const std::vector<Case> cases{{on(2026, 11, 15), "y"}, {on(2026, 11, 14), "n"}, {std::nullopt, "n"}};
    for (const Case& c : cases) {
        EXPECT_EQ(answerOf(earlierRaceRecency,
                           [&](OneHorseCard& card) {
                               card.horse.pacelines = {pastRace(1)};
                               if (c.before) {
                                   card.horse.pacelines.push_back(pastRace(2));
                                   card.horse.pacelines[1].date = *c.before;
                               }
                           }),
                  c.answer);
    }
}

// The class of the race before unknown: neither a claiming price nor a purse.
CardSetup classUnknown(CardSetup races)
{
    return [races](OneHorseCard& card) {
        races(card);
        card.horse.pacelines[1].claimingPrice.reset();
        card.horse.pacelines[1].purse.reset();
    };
}

// The last race and the race before it, with the lengths behind at their four calls.
CardSetup twoRaces(std::array<std::optional<std::int32_t>, 4> last, std::array<std::optional<std::int32_t>, 4> before,
               int lastPrice = 20000, int beforePrice = 20000)
{
    return [=](OneHorseCard& card) {
        card.horse.pacelines = {pastRace(1), pastRace(2)};
        card.horse.pacelines[1].date = on(2026, 11, 20);
        card.horse.pacelines[0].claimingPrice = lastPrice;
        card.horse.pacelines[1].claimingPrice = beforePrice;
        for (std::size_t i = 0; i < 4; ++i) {
            card.horse.pacelines[0].calls[i] = last[i] ? at(4, *last[i]) : emptyCall;
            card.horse.pacelines[1].calls[i] = before[i] ? at(4, *before[i]) : emptyCall;
        }
    };
}

TEST(DecliningCheck, IsAsFarBehindAtTheFirstCallAndMoreThanALengthFartherAtTheFinish)
{
    struct Case {
        CardSetup races;
        std::string answer;
    };
    const std::optional<std::int32_t> empty;
    const std::vector<Case> cases{
        {twoRaces({300, 300, 400, 500}, {200, 200, 200, 300}), "y"},
        {twoRaces({200, 300, 400, 301}, {200, 200, 200, 200}), "y"},
        {twoRaces({200, 300, 400, 300}, {200, 200, 200, 200}), "n"},  // exactly a length farther
        {twoRaces({100, 300, 400, 500}, {200, 200, 200, 200}), "n"},  // closer at the first call
        {twoRaces({300, 300, 400, 500}, {200, 200, 200, 300}, 25000, 20000), "n"},  // moved up in class
        {twoRaces({empty, 300, 400, 500}, {200, 200, 200, 300}), "?"},
        {twoRaces({empty, 300, 400, 250}, {200, 200, 200, 300}), "n"},  // the finish decides
        {classUnknown(twoRaces({100, 300, 400, 500}, {200, 200, 200, 200})), "n"},  // the lengths decide
        {classUnknown(twoRaces({300, 300, 400, 500}, {200, 200, 200, 300})), "?"},  // a rise could excuse it
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(answerOf(decliningCheck, cases[i].races), cases[i].answer) << "case " << i;
    }
}

TEST(ImprovingCheck, IsMoreThanALengthCloserAndWithin6AtThreeConsecutiveCalls)
{
    struct Case {
        CardSetup races;
        std::string answer;
    };
    const std::optional<std::int32_t> empty;
    const std::vector<Case> cases{
        {twoRaces({400, 300, 200, 100}, {600, 600, 500, 400}), "y"},
        {twoRaces({450, 500, 400, 300}, {600, 600, 500, 400}), "n"},  // a length closer is not more
        {twoRaces({300, 400, 300, 200}, {300, 600, 500, 400}), "y"},  // the last three calls
        {twoRaces({400, 300, 500, 100}, {600, 600, 500, 400}), "n"},  // not consecutive
        {twoRaces({700, 700, 700, 700}, {900, 900, 900, 900}), "n"},  // closer, not within 6
        {twoRaces({400, 300, 200, 100}, {600, 600, 500, 400}, 20000, 25000), "n"},  // dropping in class
        {twoRaces({400, empty, 200, 100}, {600, 600, 500, 400}), "?"},
        {twoRaces({empty, 500, 200, 100}, {600, 600, 500, 400}), "n"},  // no three calls could be closer
        {classUnknown(twoRaces({450, 500, 400, 300}, {600, 600, 500, 400})), "n"},  // the lengths decide
        {classUnknown(twoRaces({400, 300, 200, 100}, {600, 600, 500, 400})), "?"},  // a drop would take it away
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(answerOf(improvingCheck, cases[i].races), cases[i].answer) << "case " << i;
    }
}

}  // namespace
}  // namespace qzm::pp
