#include "report/results_row.hpp"

namespace qzm {

namespace {

// The fields' formats: a name of 20 characters, numbers right-aligned in their positions, a rating of two.
namespace formats {
constexpr std::string_view name = "\\                  \\";
constexpr std::string_view abilityPoints = "  ##";
constexpr std::string_view earlySpeed = "     #";
constexpr std::string_view formPoints = "       #      ";
constexpr std::string_view rating = "\\\\";
}  // namespace formats

}  // namespace

void printResultsRow(OutputChannel& channel, const HorseEntry& horse)
{
    printUsing(channel, formats::name, horse.name);
    const AbilitySlots::BestTwo best = horse.abilityPoints.bestTwo();
    printUsing(channel, formats::abilityPoints, best.best);
    printUsing(channel, formats::abilityPoints, best.second);
    printUsing(channel, formats::earlySpeed, horse.earlySpeedPoints);
    printUsing(channel, formats::formPoints, horse.formPoints);
    printUsing(channel, formats::rating, formRatingText(horse.formRating));
}

}  // namespace qzm
