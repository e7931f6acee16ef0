#pragma once
// The exact values of a past-performance line: times and lengths in hundredths, as the layout writes
// them (999.99), so that equality and rounding are decided on integers (pp/times.hpp gives them as
// typed); distances in yards.
#include <compare>
#include <cstdint>

namespace qzm::pp {

// Seconds and hundredths: 70.23 is 7023.
struct Time {
    std::int32_t hundredths = 0;
    friend auto operator<=>(const Time&, const Time&) = default;
};

// Lengths in hundredths: a length and a half is 150.
struct Lengths {
    std::int32_t hundredths = 0;
    friend auto operator<=>(const Lengths&, const Lengths&) = default;
};

// A distance in yards; the layout writes an "about" distance as negative yards.
struct Distance {
    std::int32_t yards = 0;  // never negative
    bool about = false;
    friend bool operator==(const Distance&, const Distance&) = default;
};

}  // namespace qzm::pp
