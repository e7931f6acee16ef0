#include "ability/early_speed.hpp"

#include "ability/early_speed_points.hpp"
#include "console/dialogue.hpp"
#include "console/questions.hpp"

namespace qzm {
namespace {

constexpr std::string_view firstCallQuestion =
    "call in at least half of the races shown in the past performances (y/n)";

// The two lines of one question about the first call; `within` says how near the lead.
bool askNearTheLead(Console& console, QuestionId id, const std::string& name, std::string_view within)
{
    lineFrom(console, 5, {"Has ", name, within});
    tabTo(console.screenOut, 5);
    return askYesNo(console, id, firstCallQuestion, 'Y') == YesNoAnswer::Yes;
}

}  // namespace

void rateEarlySpeed(Console& console, RaceCard& card)
{
    HorseEntry& horse = card.currentHorse();
    if (card.distanceCode > longestEarlySpeedDistance) {
        horse.earlySpeedPoints = 0;
        return;
    }
    const std::string& name = horse.name;
    EarlySpeedClass speedClass = EarlySpeedClass::High;
    if (!askNearTheLead(console, QuestionId::WithinTwoLengths, name,
                        " been within 2 lengths of the lead at the first")) {
        emptyLine(console);
        const bool withinFive = askNearTheLead(console, QuestionId::WithinFiveLengths, name,
                                               " been within 5 lengths of the lead at the first");
        speedClass = withinFive ? EarlySpeedClass::Medium : EarlySpeedClass::None;
    }
    horse.earlySpeedPoints = earlySpeedPointsFor(speedClass, card.distanceCode);

    emptyLine(console);
    textFrom(console, 10, {"Early Speed Points for ", name, " ="});
    printInteger(console.screenOut, horse.earlySpeedPoints);
    newLine(console.screenOut);
    emptyLine(console);
}

}  // namespace qzm
