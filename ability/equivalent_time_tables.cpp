/*
 * Holds four constant tables that pair a typed final time with its six-furlong time, and hands
 * each out as a span. equivalentTime scans a span from the front and compares the typed column by
 * equality, so entries must be written as they are typed, with a last digit of 0 to 4 for the
 * fifths. The arrays live for the whole run, so the spans never dangle.
 */
#include "ability/equivalent_time_tables.hpp"

#include <array>

namespace qzm {
namespace {

// One line per whole second of the typed time; every typed time is the float nearest its decimal,
// so a typed answer matches it exactly.
constexpr std::array<EquivalentTime, 26> fiveFurlongs{{
    {57.2f, 69.2f}, {57.3f, 69.3f}, {57.4f, 70.0f},
    {58.0f, 70.2f}, {58.1f, 70.3f}, {58.2f, 70.4f}, {58.3f, 71.0f}, {58.4f, 71.1f},
    {59.0f, 71.2f}, {59.1f, 71.3f}, {59.2f, 72.1f}, {59.3f, 72.2f}, {59.4f, 72.3f},
    {60.0f, 72.4f}, {60.1f, 73.0f}, {60.2f, 73.1f}, {60.3f, 73.3f}, {60.4f, 73.4f},
    {61.0f, 74.1f}, {61.1f, 74.2f}, {61.2f, 74.3f}, {61.3f, 74.4f}, {61.4f, 75.0f},
    {62.0f, 75.1f}, {62.1f, 75.2f}, {62.2f, 75.4f},
}};

// Runs in steps of one fifth from 63.2 to 69.2, which is 30 steps and so 31 entries. The size must
// match the rows: a larger one would compile and fill the tail with 0.0 pairs.
constexpr std::array<EquivalentTime, 31> fiveAndAHalfFurlongs{{
    {63.2f, 69.2f}, {63.3f, 69.3f}, {63.4f, 69.4f},
    {64.0f, 70.1f}, {64.1f, 70.2f}, {64.2f, 70.3f}, {64.3f, 70.4f}, {64.4f, 71.0f},
    {65.0f, 71.1f}, {65.1f, 71.2f}, {65.2f, 71.3f}, {65.3f, 71.4f}, {65.4f, 72.1f},
    {66.0f, 72.2f}, {66.1f, 72.3f}, {66.2f, 72.4f}, {66.3f, 73.0f}, {66.4f, 73.1f},
    {67.0f, 73.3f}, {67.1f, 73.4f}, {67.2f, 74.0f}, {67.3f, 74.1f}, {67.4f, 74.2f},
    {68.0f, 74.3f}, {68.1f, 74.4f}, {68.2f, 75.0f}, {68.3f, 75.1f}, {68.4f, 75.2f},
    {69.0f, 75.3f}, {69.1f, 75.4f}, {69.2f, 76.0f},
}};

// Neighbouring times can share an equivalent: 76.3 and 76.4 both give 70.2. The table therefore
// reads in one direction only, from typed time to six furlongs.
constexpr std::array<EquivalentTime, 38> sixAndAHalfFurlongs{{
    {75.3f, 69.2f}, {75.4f, 69.3f},
    {76.0f, 69.4f}, {76.1f, 70.0f}, {76.2f, 70.1f}, {76.3f, 70.2f}, {76.4f, 70.2f},
    {77.0f, 70.3f}, {77.1f, 70.4f}, {77.2f, 71.0f}, {77.3f, 71.0f}, {77.4f, 71.1f},
    {78.0f, 71.2f}, {78.1f, 71.3f}, {78.2f, 71.4f}, {78.3f, 72.0f}, {78.4f, 72.1f},
    {79.0f, 72.2f}, {79.1f, 72.3f}, {79.2f, 72.4f}, {79.3f, 73.0f}, {79.4f, 73.1f},
    {80.0f, 73.2f}, {80.1f, 73.3f}, {80.2f, 73.4f}, {80.3f, 74.0f}, {80.4f, 74.1f},
    {81.0f, 74.2f}, {81.1f, 74.3f}, {81.2f, 74.4f}, {81.3f, 74.4f}, {81.4f, 75.0f},
    {82.0f, 75.1f}, {82.1f, 75.2f}, {82.2f, 75.3f}, {82.3f, 75.4f}, {82.4f, 76.0f},
    {83.0f, 76.0f},
}};

// The equivalents can also skip a fifth: 84.3 gives 71.2 and 84.4 gives 71.4, so a changed entry
// cannot be checked by counting on from its neighbour.
constexpr std::array<EquivalentTime, 42> sevenFurlongs{{
    {81.4f, 69.2f},
    {82.0f, 69.3f}, {82.1f, 69.4f}, {82.2f, 70.0f}, {82.3f, 70.1f}, {82.4f, 70.2f},
    {83.0f, 70.2f}, {83.1f, 70.3f}, {83.2f, 70.4f}, {83.3f, 70.4f}, {83.4f, 71.0f},
    {84.0f, 71.0f}, {84.1f, 71.1f}, {84.2f, 71.2f}, {84.3f, 71.2f}, {84.4f, 71.4f},
    {85.0f, 72.0f}, {85.1f, 72.1f}, {85.2f, 72.2f}, {85.3f, 72.2f}, {85.4f, 72.3f},
    {86.0f, 72.4f}, {86.1f, 72.4f}, {86.2f, 73.0f}, {86.3f, 73.1f}, {86.4f, 73.2f},
    {87.0f, 73.3f}, {87.1f, 73.4f}, {87.2f, 74.0f}, {87.3f, 74.1f}, {87.4f, 74.2f},
    {88.0f, 74.2f}, {88.1f, 74.3f}, {88.2f, 74.4f}, {88.3f, 74.4f}, {88.4f, 75.0f},
    {89.0f, 75.1f}, {89.1f, 75.2f}, {89.2f, 75.3f}, {89.3f, 75.4f}, {89.4f, 76.0f},
    {90.0f, 76.0f},
}};

}  // namespace

// The span takes its length from the array, so callers need no change when a table gains entries.
std::span<const EquivalentTime> fiveFurlongEquivalents() { return fiveFurlongs; }
std::span<const EquivalentTime> fiveAndAHalfFurlongEquivalents() { return fiveAndAHalfFurlongs; }
std::span<const EquivalentTime> sixAndAHalfFurlongEquivalents() { return sixAndAHalfFurlongs; }
std::span<const EquivalentTime> sevenFurlongEquivalents() { return sevenFurlongs; }

}  // namespace qzm
