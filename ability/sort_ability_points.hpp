#pragma once
// The ordering of a horse's ability points, best first.
#include <cstdint>

#include "card/race_card.hpp"

namespace qzm {

// The first `ratedRaceCount` slots of the horse's ability points, largest first; equal points keep
// their order and the slots after them are not touched.
void sortAbilityPoints(HorseEntry& horse, std::int16_t ratedRaceCount);

}  // namespace qzm
