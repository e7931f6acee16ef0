#include "ability/ability.hpp"

#include "ability/ability_points.hpp"
#include "ability/distance_menu.hpp"
#include "ability/race_time.hpp"
#include "ability/sort_ability_points.hpp"
#include "console/dialogue.hpp"
#include "console/keyboard.hpp"
#include "console/questions.hpp"

namespace qzm {
namespace {

void refuseAnotherRace(Console& console)
{
    emptyLine(console);
    lineFrom(console, 15, {"No more than 15 races can be rated for one horse."});
    pause(console, pauseSeconds);
}

}  // namespace

void rateAbility(Console& console, RaceCard& card, HorseRating& rating)
{
    bool anotherRace = true;
    while (anotherRace) {
        if (rating.ratedRaceCount >= maxRatedRacesPerHorse) {
            refuseAnotherRace(console);
            break;
        }
        anotherRace = rateOneRace(console, card, rating);
    }
    console.questionPlace.pastRace = 0;
    clearViewport(console);
    sortAbilityPoints(card.currentHorse(), rating.ratedRaceCount);
}

bool rateOneRace(Console& console, RaceCard& card, HorseRating& rating)
{
    const auto slot = static_cast<std::size_t>(rating.ratedRaceCount++);
    console.questionPlace.pastRace = rating.ratedRaceCount;
    clearViewport(console);
    showDistanceMenu(console);
    emptyLine(console);
    emptyLine(console);
    tabTo(console.screenOut, 10);
    const DistanceCode code =
        askInteger(console, QuestionId::PastRaceDistance, "Length of race for which Ability Speed is being computed");

    const RatedDistanceProfile profile = ratedDistanceProfile(code);
    if (!profile.rated) {
        emptyLine(console);
        lineFrom(console, 15, {profile.refusal});
        pause(console, pauseSeconds);
        return true;
    }

    clearViewport(console);
    tabTo(console.screenOut, 15);
    const float fourFurlongTime =
        askSingle(console, QuestionId::FourFurlongTime, "Time after 4 furlongs (in seconds and fifths)");
    tabTo(console.screenOut, 15);
    const float secondTime = askSingle(console, QuestionId::SecondTime, profile.secondTimePrompt);
    emptyLine(console);
    tabTo(console.screenOut, 15);
    const float lengthsAtFour = askSingle(console, QuestionId::LengthsAtFour, "Lengths behind leader after 4 furlongs");
    textFrom(console, 15, {"Lengths behind leader ", profile.secondCallLabel});
    const float lengthsAtSecondCall = askSingle(console, QuestionId::LengthsAtSecondCall, "");

    const std::int16_t points =
        abilityPointsForRace(code, fourFurlongTime, secondTime, lengthsAtFour, lengthsAtSecondCall);
    HorseEntry& horse = card.currentHorse();
    horse.abilityPoints.points[slot] = points;
    ++horse.abilityPoints.racesRated;

    emptyLine(console);
    textFrom(console, 15, {"Ability Points for ", horse.name, " for that race ="});
    pause(console, pauseSeconds);  // the points appear a moment after their label
    printInteger(console.screenOut, points);
    newLine(console.screenOut);

    emptyLine(console);
    emptyLine(console);
    tabTo(console.screenOut, 15);
    return askYesNo(console, QuestionId::AnotherPastRace, "Do you want to rate another race for this horse (y/n)",
                    'Y') == YesNoAnswer::Yes;
}

}  // namespace qzm
