#pragma once
// The four equivalent time tables: a final time at 5, 5 1/2, 6 1/2 or 7 furlongs and the final time
// it is worth at six furlongs. Fixed data, taken from the handicapping method; the equivalents follow
// no arithmetic rule (some six-furlong times occur twice, some never).
#include <span>

namespace qzm {

// One entry of an equivalent time table: a typed final time and its six-furlong equivalent, both in
// seconds and fifths.
struct EquivalentTime {
    float typed;
    float sixFurlongs;
};

std::span<const EquivalentTime> fiveFurlongEquivalents();
std::span<const EquivalentTime> fiveAndAHalfFurlongEquivalents();
std::span<const EquivalentTime> sixAndAHalfFurlongEquivalents();
std::span<const EquivalentTime> sevenFurlongEquivalents();

}  // namespace qzm
