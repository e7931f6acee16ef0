#pragma once
// The early speed points: how close to the lead the horse has been at the first call, worth more the
// shorter today's race. Pure rules.
#include <cstdint>

#include "card/race_card.hpp"

namespace qzm {

enum class EarlySpeedClass { High, Medium, None };

// Races longer than a mile earn no early speed points and are not asked about.
inline constexpr DistanceCode longestEarlySpeedDistance = 7;

// Points of a class for today's distance, up to 1 mile.
std::int16_t earlySpeedPointsFor(EarlySpeedClass speedClass, DistanceCode todaysDistance);

}  // namespace qzm
