#pragma once
// The results of each race added to the run's CSV file after the results table; a race that could
// not be added is told in a line of its own, and the dialogue goes on.
#include "card/race_card.hpp"
#include "console/console.hpp"
#include "report/csv_file.hpp"

namespace qzm {

void addToCsvFile(Console& console, CsvFile& file, const RaceCard& card);

}  // namespace qzm
