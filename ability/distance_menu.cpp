#include "ability/distance_menu.hpp"

#include <string>

#include "card/distance_names.hpp"
#include "console/dialogue.hpp"

namespace qzm {

void showDistanceMenu(Console& console)
{
    // Two columns, codes 1 to 6 and 7 to 12; the right-hand one from the 26th column of the line,
    // its codes right-aligned.
    constexpr DistanceCode rows = 6;
    for (DistanceCode code = 1; code <= rows; ++code) {
        std::string line = std::to_string(code) + ">  " + std::string(distanceName(code));
        line.resize(25, ' ');
        const auto other = static_cast<DistanceCode>(code + rows);
        const std::string right = std::to_string(other);
        line += std::string(2 - right.size(), ' ') + right + ">  " + std::string(distanceName(other));
        lineFrom(console, 20, {line});
    }
}

}  // namespace qzm
