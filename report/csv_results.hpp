#pragma once
// The results of each race added to the run's CSV file after the results table; a wait for another
// program's lock on the file, a race that could not be added, and once a file that keeps no notes
// (where a race cut short by a kill would stay), are told in lines of their own, and the dialogue goes on.
#include "card/race_card.hpp"
#include "console/console.hpp"
#include "report/csv_file.hpp"

namespace qzm {

void addToCsvFile(Console& console, CsvFile& file, const RaceCard& card);

}  // namespace qzm
