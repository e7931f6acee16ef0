#include "pp/rated_distance.hpp"

#include <array>

#include "pp/distances.hpp"

namespace qzm::pp {

namespace {

constexpr std::int32_t furlong = 220;

struct SecondPoint {
    Fraction time;
    std::int32_t yards;  // 0: the finish
};

// The sprints to 7 furlongs end at the finish, the routes to 1 1/8 miles at 6 furlongs, 1 1/4 miles
// at the mile.
SecondPoint secondPointOf(DistanceCode code)
{
    if (code <= 6) {
        return {Fraction::Final, 0};
    }
    if (code <= 10) {
        return {Fraction::SixFurlongs, 6 * furlong};
    }
    return {Fraction::Mile, 8 * furlong};
}

// What the rating reads at the menu's distance of `code`, from the chart of the points of call.
std::optional<RatedDistance> ratedDistanceOfCode(DistanceCode code)
{
    if (code < 2 || code > 11) {
        return std::nullopt;
    }
    const std::int32_t yards = menuYards(code);
    const SecondPoint second = secondPointOf(code);
    const std::optional<Call> atFour = callAt(yards, 4 * furlong);
    const std::optional<Call> atSecond = callAt(yards, second.yards == 0 ? yards : second.yards);
    if (!atFour || !atSecond) {
        return std::nullopt;
    }
    return RatedDistance{code, *atFour, second.time, *atSecond};
}

}  // namespace

std::optional<RatedDistance> ratedDistance(std::int32_t yards)
{
    // A past race's distance is exactly one of the menu's, so what is read depends on its code alone:
    // each code's is worked out once, not for every paceline each rule reads.
    static const std::array<std::optional<RatedDistance>, 12> byCode = [] {
        std::array<std::optional<RatedDistance>, 12> rated;
        for (DistanceCode code = 1; code <= 12; ++code) {
            rated[static_cast<std::size_t>(code - 1)] = ratedDistanceOfCode(code);
        }
        return rated;
    }();
    const std::optional<DistanceCode> code = pastRaceCode(yards);
    return code ? byCode[static_cast<std::size_t>(*code - 1)] : std::nullopt;
}

}  // namespace qzm::pp
