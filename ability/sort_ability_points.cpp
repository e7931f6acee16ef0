/*
 * Sorts the front part of a horse's points in place, clamping the count so that a negative or too
 * large one cannot move the end of the range outside the rated slots.
 */
#include "ability/sort_ability_points.hpp"

#include <algorithm>
#include <cstddef>
#include <functional>

namespace qzm {

void sortAbilityPoints(HorseEntry& horse, std::int16_t ratedRaceCount)
{
    auto& points = horse.abilityPoints.points;
    const auto rated = std::clamp<std::ptrdiff_t>(ratedRaceCount, 0, maxRatedRacesPerHorse);
    std::stable_sort(points.begin(), points.begin() + rated, std::greater<>());
}

}  // namespace qzm
