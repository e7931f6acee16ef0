#pragma once
// The offer of a results file: the name asked, the report saved under it, a failure told.
#include "card/race_card.hpp"
#include "console/console.hpp"

namespace qzm {

void offerResultsFile(Console& console, const RaceCard& card);

}  // namespace qzm
