// The results of a race on the screen, one row per horse in the order entered.
#include "report/results_table.hpp"

#include <algorithm>

#include "console/dialogue.hpp"
#include "console/keyboard.hpp"
#include "console/questions.hpp"
#include "report/results_row.hpp"

namespace qzm {

namespace {

constexpr int tableColumn = 15;

constexpr std::string_view tableHeader[] = {
    "                     Ability   Early   Form    Form",
    "Horse                 Points   Speed  Points  Rating",
    "----------------------------------------------------",
};

}  // namespace

void showResultsTable(Console& console, const RaceCard& card)
{
    clearViewport(console);
    for (std::string_view line : tableHeader) {
        lineFrom(console, tableColumn, {line});
    }
    emptyLine(console);
    pause(console, pauseSeconds);

    for (int i = 0; i < std::min(card.horseCount(), maxHorsesPerRace); ++i) {
        tabTo(console.screenOut, tableColumn);
        printResultsRow(console.screenOut, card.horses[static_cast<std::size_t>(i)]);
        newLine(console.screenOut);
    }
    for (int i = 0; i < 3; ++i) {
        emptyLine(console);
    }
    pause(console, pauseSeconds);
}

}  // namespace qzm
