#pragma once
// The names of the twelve distance codes, as the distance menu shows them.
#include <array>
#include <string_view>

#include "card/race_card.hpp"

namespace qzm {

inline constexpr std::array<std::string_view, 12> distanceNames{
    "4 1/2 furlongs", "5 furlongs", "5 1/2 furlongs", "6 furlongs", "6 1/2 furlongs", "7 furlongs",
    "1 mile",         "1 mile 70 yds.", "1 1/16 miles", "1 1/8 miles", "1 1/4 miles", "1 1/2 miles",
};

// The name of a code of the menu; empty for a code that is not on it.
constexpr std::string_view distanceName(DistanceCode code)
{
    return code >= 1 && code <= static_cast<DistanceCode>(distanceNames.size())
               ? distanceNames[static_cast<std::size_t>(code - 1)] : std::string_view();
}

}  // namespace qzm
