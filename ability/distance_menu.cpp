#include "ability/distance_menu.hpp"

#include <array>
#include <string>
#include <string_view>

#include "card/distance_names.hpp"
#include "console/dialogue.hpp"

namespace qzm {

namespace {

constexpr DistanceCode menuRows = 6;
constexpr int menuColumn = 20;

// Two columns, codes 1 to 6 and 7 to 12; the right-hand one from the 26th column of the line,
// its codes right-aligned. Each line begins with the blanks up to the menu's column.
std::array<std::string, menuRows> menuLines()
{
    std::array<std::string, menuRows> lines;
    for (DistanceCode code = 1; code <= menuRows; ++code) {
        std::string line = std::to_string(code) + ">  " + std::string(distanceName(code));
        line.resize(25, ' ');
        const auto other = static_cast<DistanceCode>(code + menuRows);
        const std::string right = std::to_string(other);
        line += std::string(2 - right.size(), ' ') + right + ">  " + std::string(distanceName(other));
        lines[static_cast<std::size_t>(code - 1)] = std::string(menuColumn - 1, ' ') + line;
    }
    return lines;
}

}  // namespace

void showDistanceMenu(Console& console)
{
    // The menu is asked for every past race rated: its lines, which never change, are made once,
    // and a line begun in column 1 is written with its blanks as one text, which is what the tab to
    // its column would write, at half the cost.
    static const std::array<std::string, menuRows> lines = menuLines();
    for (const std::string& line : lines) {
        if (console.screen.cursorColumn == 1) {
            printText(console.screenOut, line);
            newLine(console.screenOut);
        } else {
            lineFrom(console, menuColumn, {std::string_view(line).substr(menuColumn - 1)});
        }
    }
}

}  // namespace qzm
