#include "pp/calls.hpp"

#include <cstdint>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "pp/rated_distance.hpp"

namespace qzm::pp {
namespace {

constexpr std::int32_t furlong = 220;

TEST(CallAt, FindsTheCallThatStandsAtAPointOfEachDistance)
{
    struct Case {
        std::int32_t yards;
        std::int32_t point;
        std::optional<Call> call;
    };
    const std::vector<Case> cases{
        {1100, 2 * furlong, std::nullopt},  // 5 furlongs calls at 3/16 and 3/8
        {1100, 330, Call::First},
        {1100, 1100, Call::Finish},
        {1210, 2 * furlong, Call::First},   // 5 1/2 furlongs at 1/4 and 3/8
        {1210, 4 * furlong, std::nullopt},
        {1320, 2 * furlong, Call::First},   // 6 to 7 1/2 furlongs at 1/4 and 1/2
        {1320, 4 * furlong, Call::Second},
        {1430, 4 * furlong, Call::Second},
        {-1540, 4 * furlong, Call::Second},  // about 7 furlongs
        {1650, 4 * furlong, Call::Second},
        {1760, 4 * furlong, Call::First},    // a mile to 1 3/16 miles at 1/2 and 3/4
        {1760, 6 * furlong, Call::Second},
        {1830, 6 * furlong, Call::Second},
        {1980, 4 * furlong, Call::First},
        {2200, 4 * furlong, Call::First},    // 1 1/4 miles at 1/2 and the mile
        {2200, 6 * furlong, std::nullopt},
        {2200, 8 * furlong, Call::Second},
        {2640, 10 * furlong, Call::Second},  // 1 1/2 miles at 1/2 and 1 1/4
        {3080, 8 * furlong, Call::First},    // 1 3/4 miles at the mile and 1 1/2
        {990, 2 * furlong, Call::Second},    // 4 1/2 furlongs: only a second call, at 1/4
        {880, 2 * furlong, std::nullopt},    // 4 furlongs is not in the chart
        {880, 880, Call::Finish},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(callAt(c.yards, c.point), c.call) << c.yards << " yards at " << c.point;
    }
}

TEST(RatedDistance, ReadsTheCallsAndTimesOfTheRatingByDistance)
{
    struct Case {
        std::int32_t yards;
        std::optional<RatedDistance> rated;
    };
    using enum Call;
    using enum Fraction;
    const std::vector<Case> cases{
        {990, std::nullopt},   // code 1 is refused
        {1100, std::nullopt},  // 5 and 5 1/2 furlongs have no call at 4 furlongs
        {1210, std::nullopt},
        {1320, RatedDistance{4, Second, Final, Finish}},
        {1430, RatedDistance{5, Second, Final, Finish}},
        {-1540, RatedDistance{6, Second, Final, Finish}},
        {1760, RatedDistance{7, First, SixFurlongs, Second}},
        {1830, RatedDistance{8, First, SixFurlongs, Second}},
        {1870, RatedDistance{9, First, SixFurlongs, Second}},
        {1980, RatedDistance{10, First, SixFurlongs, Second}},
        {2200, RatedDistance{11, First, Mile, Second}},
        {2640, std::nullopt},  // code 12 is refused
        {1650, std::nullopt},  // 7 1/2 furlongs is not on the menu
    };
    for (const Case& c : cases) {
        const std::optional<RatedDistance> rated = ratedDistance(c.yards);
        ASSERT_EQ(rated.has_value(), c.rated.has_value()) << c.yards;
        if (rated) {
            EXPECT_EQ(rated->code, c.rated->code) << c.yards;
            EXPECT_EQ(rated->callAtFour, c.rated->callAtFour) << c.yards;
            EXPECT_EQ(rated->secondTime, c.rated->secondTime) << c.yards;
            EXPECT_EQ(rated->secondCall, c.rated->secondCall) << c.yards;
        }
    }
}

}  // namespace
}  // namespace qzm::pp
