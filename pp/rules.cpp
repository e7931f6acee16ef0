#include "pp/rules.hpp"

#include <cstddef>
#include <iterator>

#include "pp/ability_rules.hpp"
#include "pp/card_rules.hpp"
#include "pp/form_rules.hpp"

namespace qzm::pp {

namespace {

using Rule = RuleAnswer (*)(const RuleContext&);

RuleAnswer usersOwn(const RuleContext&)
{
    return UsersAnswer{};
}

RuleAnswer passKey(const RuleContext&)
{
    return PassKey{};
}

struct RuleRow {
    QuestionId id;
    Rule rule;
};

using enum QuestionId;

constexpr RuleRow rules[] = {
    {Track, track},
    {Date, date},
    {RaceNumber, raceNumber},
    {TodaysDistance, todaysDistance},
    {HorseName, horseName},
    {RecentRace, recentRace},
    {StakesException, stakesException},
    {RecentWorkouts, recentWorkouts},
    {TodaySurface, todaySurface},
    {LastRaceSurface, lastRaceSurface},
    {TurfExperience, turfExperience},
    {TurfForm, turfForm},
    {LastRaceWin, lastRaceWin},
    {GainOfFive, gainOfFive},
    {FinishedSecond, finishedSecond},
    {CloseAtTwoCalls, closeAtTwoCalls},
    {InContention, inContention},
    {CloseAtAnyPoint, closeAtAnyPoint},
    {ModerateClassDrop, moderateClassDrop},
    {GainOfThree, gainOfThree},
    {ClassDrop, classDrop},
    {DirtRecheck, dirtRecheck},
    {DumpCheck, dumpCheck},
    {WinMargin, winMargin},
    {FirstCallLead, firstCallLead},
    {EarlierRaceRecency, earlierRaceRecency},
    {DecliningCheck, decliningCheck},
    {ImprovingCheck, improvingCheck},
    {PastRaceDistance, pastRaceDistance},
    {FourFurlongTime, fourFurlongTime},
    {SecondTime, secondTime},
    {LengthsAtFour, lengthsAtFour},
    {LengthsAtSecondCall, lengthsAtSecondCall},
    {AnotherPastRace, anotherPastRace},
    {WithinTwoLengths, withinTwoLengths},
    {WithinFiveLengths, withinFiveLengths},
    {AnotherHorse, anotherHorse},
    {HardCopy, usersOwn},
    {SaveFile, usersOwn},
    {FileName, usersOwn},
    {AnotherRace, anotherRace},
    {TitleKey, passKey},
    {DirtRecheckKey, passKey},
    {BigWinKey, passKey},
    {ImprovingHorseKey, passKey},
    {NotQualifiedKey, passKey},
    {HorseRatedKey, passKey},
    {FifteenHorsesKey, passKey},
};

// Each row stands at the place of its question, so that a question finds its rule at once.
constexpr bool rowsInQuestionOrder()
{
    for (std::size_t i = 0; i < std::size(rules); ++i) {
        if (rules[i].id != static_cast<QuestionId>(i)) {
            return false;
        }
    }
    return std::size(rules) == static_cast<std::size_t>(questionIdCount);
}
static_assert(rowsInQuestionOrder());

}  // namespace

RuleAnswer answerFor(QuestionId id, const RuleContext& context)
{
    return rules[static_cast<std::size_t>(id)].rule(context);
}

}  // namespace qzm::pp
