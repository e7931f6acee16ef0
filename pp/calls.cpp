#include "pp/calls.hpp"

#include <cstdlib>

namespace qzm::pp {

namespace {

constexpr std::int32_t furlong = 220;

struct ChartRow {
    std::int32_t yards;
    PointsOfCall calls;
};

// Sprints call at 3/16 and 3/8 (5 furlongs), at 1/4 and 3/8 (5 1/2), at 1/4 and 1/2 (6 to 7 1/2);
// routes from a mile to 1 3/16 miles at 1/2 and 3/4, 1 1/4 and 1 3/8 at 1/2 and the mile, 1 1/2 at
// 1/2 and 1 1/4, 1 5/8 at 1/2 and 1 3/8, 1 3/4 at the mile and 1 1/2, 2 miles at the mile and 1 3/4.
// At 4 1/2 furlongs the only call before the stretch is the second, at 1/4.
constexpr ChartRow chart[] = {
    {990, {0, 2 * furlong}},
    {1100, {330, 660}},
    {1210, {2 * furlong, 660}},
    {1320, {2 * furlong, 4 * furlong}},
    {1430, {2 * furlong, 4 * furlong}},
    {1540, {2 * furlong, 4 * furlong}},
    {1650, {2 * furlong, 4 * furlong}},
    {1760, {4 * furlong, 6 * furlong}},
    {1830, {4 * furlong, 6 * furlong}},
    {1870, {4 * furlong, 6 * furlong}},
    {1980, {4 * furlong, 6 * furlong}},
    {2090, {4 * furlong, 6 * furlong}},
    {2200, {4 * furlong, 8 * furlong}},
    {2420, {4 * furlong, 8 * furlong}},
    {2640, {4 * furlong, 10 * furlong}},
    {2860, {4 * furlong, 11 * furlong}},
    {3080, {8 * furlong, 12 * furlong}},
    {3520, {8 * furlong, 14 * furlong}},
};

}  // namespace

std::string_view callName(Call call)
{
    switch (call) {
    case Call::First: return "1st call";
    case Call::Second: return "2nd call";
    case Call::Stretch: return "stretch";
    case Call::Finish: return "finish";
    }
    return "";
}

std::optional<PointsOfCall> pointsOfCall(std::int32_t yards)
{
    for (const ChartRow& row : chart) {
        if (row.yards == std::abs(yards)) {
            return row.calls;
        }
    }
    return std::nullopt;
}

std::optional<Call> callAt(std::int32_t yards, std::int32_t point)
{
    if (point == std::abs(yards)) {
        return Call::Finish;
    }
    const std::optional<PointsOfCall> calls = pointsOfCall(yards);
    if (!calls) {
        return std::nullopt;
    }
    if (calls->first == point) {
        return Call::First;
    }
    if (calls->second == point) {
        return Call::Second;
    }
    return std::nullopt;
}

}  // namespace qzm::pp
