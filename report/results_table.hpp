#pragma once
// The results of a race on the screen, one row per horse in the order entered.
#include "card/race_card.hpp"
#include "console/console.hpp"

namespace qzm {

// The column of the questions under the table: the hard copy, the results file and another race.
inline constexpr int resultsQuestionColumn = 13;

void showResultsTable(Console& console, const RaceCard& card);

}  // namespace qzm
