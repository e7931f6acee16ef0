#pragma once
// The hard copy: the offer of the race report on the line printer, as one job.
#include "card/race_card.hpp"
#include "console/console.hpp"

namespace qzm {

void offerHardCopy(Console& console, const RaceCard& card);

}  // namespace qzm
