#include "report/results_row.hpp"

namespace qzm {

void printResultsRow(OutputChannel& channel, const HorseEntry& horse)
{
    printUsing(channel, formats::name, horse.name);
    printUsing(channel, formats::abilityPoints, horse.abilityPoints[1]);
    printUsing(channel, formats::abilityPoints, horse.abilityPoints[2]);
    printUsing(channel, formats::earlySpeed, horse.earlySpeedPoints);
    printUsing(channel, formats::formPoints, horse.formPoints);
    printUsing(channel, formats::rating, horse.formRating);
}

}  // namespace qzm
