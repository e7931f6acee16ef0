#include "ability/sort_ability_points.hpp"

#include <algorithm>
#include <utility>

namespace qzm {

// A bubble sort whose next sweep ends at the last exchange of the one before; equal points are never
// exchanged.
void sortAbilityPoints(HorseEntry& horse, std::int16_t ratedRaceCount)
{
    AbilitySlots& slots = horse.abilityPoints;
    int unsortedEnd = std::min<int>(ratedRaceCount, maxRatedRacesPerHorse);
    while (unsortedEnd != 0) {
        int lastExchange = 0;
        for (int j = 1; j <= unsortedEnd - 1; ++j) {
            if (slots.slot(j) < slots.slot(j + 1)) {
                std::swap(slots.slot(j), slots.slot(j + 1));
                lastExchange = j;
            }
        }
        unsortedEnd = lastExchange;
    }
}

}  // namespace qzm
