#include "pp/distances.hpp"

#include <array>
#include <cstdlib>

namespace qzm::pp {

namespace {

// Codes 1 to 12: 4 1/2 to 7 furlongs by halves, a mile, a mile and 70 yards, 1 1/16, 1 1/8, 1 1/4
// and 1 1/2 miles.
constexpr std::array<std::int32_t, 12> yardsOfCode{990, 1100, 1210, 1320, 1430, 1540,
                                                   1760, 1830, 1870, 1980, 2200, 2640};

constexpr std::int32_t nearEnough = 110;

}  // namespace

std::int32_t menuYards(DistanceCode code)
{
    return code >= 1 && code <= 12 ? yardsOfCode[static_cast<std::size_t>(code - 1)] : 0;
}

std::optional<DistanceCode> pastRaceCode(std::int32_t yards)
{
    const std::int32_t length = std::abs(yards);
    for (std::size_t i = 0; i < yardsOfCode.size(); ++i) {
        if (yardsOfCode[i] == length) {
            return static_cast<DistanceCode>(i + 1);
        }
    }
    return std::nullopt;
}

std::optional<DistanceCode> todaysCode(std::int32_t yards)
{
    const std::int32_t length = std::abs(yards);
    std::optional<DistanceCode> nearest;
    std::int32_t nearestOff = nearEnough + 1;
    // From the shortest up, a code replaces the one found only when strictly nearer: a tie stays short.
    for (std::size_t i = 0; i < yardsOfCode.size(); ++i) {
        const std::int32_t off = std::abs(yardsOfCode[i] - length);
        if (off < nearestOff) {
            nearest = static_cast<DistanceCode>(i + 1);
            nearestOff = off;
        }
    }
    return nearest;
}

}  // namespace qzm::pp
