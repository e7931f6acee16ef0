#include "pp/distances.hpp"

#include <cstdint>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

namespace qzm::pp {
namespace {

struct Case {
    std::int32_t yards;
    std::optional<DistanceCode> code;
};

TEST(PastRaceCode, IsTheCodeOfExactlyThoseYardsAboutOrNot)
{
    const std::vector<Case> cases{
        {990, 1},  {1100, 2},  {1210, 3},  {1320, 4},  {1430, 5},   {1540, 6},         {1760, 7},
        {1830, 8}, {1870, 9},  {1980, 10}, {2200, 11}, {2640, 12},  {-1320, 4},  // about 6 furlongs
        {1650, std::nullopt},  // 7 1/2 furlongs is not on the menu
        {1800, std::nullopt},  // a mile and 40 yards
        {1321, std::nullopt}, {0, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pastRaceCode(c.yards), c.code) << c.yards;
    }
}

TEST(TodaysCode, IsTheNearestCodeWithin110YardsATieToTheShorter)
{
    const std::vector<Case> cases{
        {1320, 4},
        {-1760, 7},
        {1650, 6},             // 7 1/2 furlongs: 110 from 7 furlongs and from a mile
        {1800, 8},             // a mile and 40 yards: 30 from a mile and 70 yards
        {1850, 8},             // 20 from 1830 and from 1870
        {2090, 10},            // 1 3/16 miles: 110 from 1 1/8 and from 1 1/4
        {2420, std::nullopt},  // 1 3/8 miles: 220 from 1 1/4 and from 1 1/2
        {880, 1},              // 4 furlongs: 110 short of 4 1/2
        {879, std::nullopt},   // 111 short
        {2750, 12},            // 110 beyond 1 1/2 miles
        {2751, std::nullopt},
        {3520, std::nullopt},  // 2 miles
    };
    for (const Case& c : cases) {
        EXPECT_EQ(todaysCode(c.yards), c.code) << c.yards;
    }
}

}  // namespace
}  // namespace qzm::pp
