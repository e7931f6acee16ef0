#pragma once
// The points of call: where, in yards from the start, the first and the second call of a race stand,
// by its distance, as the charts place them. The stretch call has no fixed point; the finish is the
// distance itself. The start and gate calls are not used here.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace qzm::pp {

enum class Call : std::uint8_t { First, Second, Stretch, Finish };

inline constexpr std::array<Call, 4> allCalls{Call::First, Call::Second, Call::Stretch, Call::Finish};

// As a record names it: "1st call", "2nd call", "stretch", "finish".
std::string_view callName(Call call);

struct PointsOfCall {
    std::int32_t first = 0;   // yards from the start; 0 where the distance has no such call
    std::int32_t second = 0;
};

// For the distances of the chart, 4 1/2 furlongs to 2 miles; a negative distance is "about" its
// magnitude.
std::optional<PointsOfCall> pointsOfCall(std::int32_t yards);

// The call that stands at `point` yards in a race of `yards`: the first or second call, or the finish
// at the distance itself; nothing where no call stands there.
std::optional<Call> callAt(std::int32_t yards, std::int32_t point);

}  // namespace qzm::pp
