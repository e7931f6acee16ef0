#pragma once
// One horse's row, shared by the results table and the race report: name, best two ability points,
// early speed points, form points and form rating through their fixed formats.
#include "card/race_card.hpp"
#include "console/output.hpp"

namespace qzm {

// The six fields, from the channel's current column; the line stays open.
void printResultsRow(OutputChannel& channel, const HorseEntry& horse);

}  // namespace qzm
