#pragma once
// The results of a race on the screen, one row per horse in the order entered.
#include "card/race_card.hpp"
#include "console/console.hpp"

namespace qzm {

void showResultsTable(Console& console, const RaceCard& card);

}  // namespace qzm
