#include "ability/distance_menu.hpp"

#include <array>
#include <string>
#include <utility>

#include "card/distance_names.hpp"
#include "console/dialogue.hpp"

namespace qzm {

namespace {

constexpr DistanceCode menuRows = 6;

// Two columns, codes 1 to 6 and 7 to 12; the right-hand one from the 26th column of the line,
// its codes right-aligned.
std::array<std::string, menuRows> menuLines()
{
    std::array<std::string, menuRows> lines;
    for (DistanceCode code = 1; code <= menuRows; ++code) {
        std::string line = std::to_string(code) + ">  " + std::string(distanceName(code));
        line.resize(25, ' ');
        const auto other = static_cast<DistanceCode>(code + menuRows);
        const std::string right = std::to_string(other);
        line += std::string(2 - right.size(), ' ') + right + ">  " + std::string(distanceName(other));
        lines[static_cast<std::size_t>(code - 1)] = std::move(line);
    }
    return lines;
}

}  // namespace

void showDistanceMenu(Console& console)
{
    // The menu is asked for every past race rated: its lines, which never change, are made once.
    static const std::array<std::string, menuRows> lines = menuLines();
    for (const std::string& line : lines) {
        lineFrom(console, 20, {line});
    }
}

}  // namespace qzm
