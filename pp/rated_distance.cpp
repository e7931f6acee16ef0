#include "pp/rated_distance.hpp"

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

}  // namespace

std::optional<RatedDistance> ratedDistance(std::int32_t yards)
{
    const std::optional<DistanceCode> code = pastRaceCode(yards);
    if (!code || *code < 2 || *code > 11) {
        return std::nullopt;
    }
    const SecondPoint second = secondPointOf(*code);
    const std::optional<Call> atFour = callAt(yards, 4 * furlong);
    const std::optional<Call> atSecond = callAt(yards, second.yards == 0 ? menuYards(*code) : second.yards);
    if (!atFour || !atSecond) {
        return std::nullopt;
    }
    return RatedDistance{*code, *atFour, second.time, *atSecond};
}

}  // namespace qzm::pp
