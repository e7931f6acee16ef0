#pragma once
// The ability points of one past race (0 to 26, more is better) from its two times and the lengths
// the horse was behind the leader at two calls.
#include <cstdint>

#include "card/race_card.hpp"

namespace qzm {

// `code` is the distance of the past race (2 to 11), the times are as typed in seconds and fifths.
std::int16_t abilityPointsForRace(DistanceCode code, float fourFurlongTime, float secondTime, float lengthsAtFour,
                                  float lengthsAtSecondCall);

// The steps of the rating: the band tables, and the two formulas worked out in extended precision and
// rounded once (a loss, too, is rounded to whole points in extended precision).
std::int16_t gainPointsFor(float lengthsGained);
float earlyPaceTimeFor(float lengthsAtFour, float fourFurlongSeconds);  // 0.2 x lengths + time
std::int16_t pacePointsFor(float earlyPaceTime);
float adjustedLateFractionFor(float lateFraction, std::int16_t gainPoints, std::int16_t pacePoints);
std::int16_t pointsForAdjustedLateFraction(float adjustedLateFraction);

}  // namespace qzm
