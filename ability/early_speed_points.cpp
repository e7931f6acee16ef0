#include "ability/early_speed_points.hpp"

namespace qzm {

std::int16_t earlySpeedPointsFor(EarlySpeedClass speedClass, DistanceCode todaysDistance)
{
    const bool sprint = todaysDistance < 6;  // up to 6 1/2 furlongs; 7 furlongs and 1 mile count less
    switch (speedClass) {
    case EarlySpeedClass::High: return sprint ? 6 : 4;
    case EarlySpeedClass::Medium: return sprint ? 3 : 2;
    case EarlySpeedClass::None: return 0;
    }
    return 0;
}

}  // namespace qzm
