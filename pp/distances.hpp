#pragma once
// The distances of the file, in yards (a negative one is "about" that many), as codes of the distance
// menu.
#include <cstdint>
#include <optional>

#include "card/race_card.hpp"

namespace qzm::pp {

// The yards of a code of the menu, 1 to 12; 0 for any other code.
std::int32_t menuYards(DistanceCode code);

// A past race's distance: the code whose yards it is exactly, if any.
std::optional<DistanceCode> pastRaceCode(std::int32_t yards);

// Today's distance: the code whose yards are nearest, if they lie within 110 yards (a furlong half
// way between two codes goes to the shorter one); nothing when no code is that near.
std::optional<DistanceCode> todaysCode(std::int32_t yards);

}  // namespace qzm::pp
