#pragma once
// The early speed questions of a horse: how near the lead it has been at the first call.
#include "card/race_card.hpp"
#include "console/console.hpp"

namespace qzm {

// The early speed questions for the current horse of the card; sets its early speed points.
void rateEarlySpeed(Console& console, RaceCard& card);

}  // namespace qzm
