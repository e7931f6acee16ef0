#pragma once
// The ability rating of a horse's past races, one pass of questions per race.
#include "card/race_card.hpp"
#include "console/console.hpp"

namespace qzm {

// The loop of past races for the current horse of the card; leaves the viewport cleared and the
// horse's ability slots sorted best first. It rates at most 15 races: asked for more, it says so and
// ends as after a no.
void rateAbility(Console& console, RaceCard& card, HorseRating& rating);

// One pass of that loop, which takes the next slot even when its distance is refused; gives whether
// another pass follows (a refused distance, or a yes to another race).
bool rateOneRace(Console& console, RaceCard& card, HorseRating& rating);

}  // namespace qzm
