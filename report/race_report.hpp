#pragma once
// The race report: the same text on the printer and in a results file.
#include "card/race_card.hpp"
#include "console/output.hpp"

namespace qzm {

void writeRaceReport(OutputChannel& channel, const RaceCard& card);

}  // namespace qzm
