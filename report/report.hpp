#pragma once
// The results of a race: the table on the screen, the hard copy and the results file.
#include "console/console.hpp"
#include "card/race_card.hpp"

namespace qzm {

void showResultsTable(Console& console, const RaceCard& card);
void offerHardCopy(Console& console, const RaceCard& card);
void offerResultsFile(Console& console, const RaceCard& card);
void writeRaceReport(OutputChannel& channel, const RaceCard& card);

}  // namespace qzm
