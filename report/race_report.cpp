// The race report: the same text on the printer and in a results file.
#include "report/race_report.hpp"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "console/dialogue.hpp"
#include "report/results_row.hpp"

namespace qzm {

namespace {

constexpr int reportColumn = 12;
constexpr int rowColumn = 18;  // the Odds column before it stays blank

constexpr std::string_view headingBanner = "************  Quellorandex Zantiverso Mobrilk  ***********";
constexpr std::string_view closingBanner = "************  Programmed by Dorian V. MASKEL  ************";

constexpr std::string_view reportHeader[] = {
    "                           Ability   Early   Form    Form",
    "Odds  Horse                 Points   Speed  Points  Rating",
    "----------------------------------------------------------",
};

}  // namespace

void writeRaceReport(OutputChannel& channel, const RaceCard& card)
{
    newLine(channel);
    newLine(channel);
    lineFrom(channel, reportColumn, {headingBanner});
    newLine(channel);

    lineFrom(channel, reportColumn, {"Track:     ", card.track});
    lineFrom(channel, reportColumn, {"Date:      ", card.date});
    tabTo(channel, reportColumn);
    printText(channel, "Race No.: ");
    printInteger(channel, card.raceNumber);
    newLine(channel);
    newLine(channel);

    for (std::string_view line : reportHeader) {
        lineFrom(channel, reportColumn, {line});
    }
    newLine(channel);

    for (int i = 0; i < std::min(card.horseCount(), maxHorsesPerRace); ++i) {
        tabTo(channel, rowColumn);
        printResultsRow(channel, card.horses[static_cast<std::size_t>(i)]);
        newLine(channel);
    }
    newLine(channel);
    newLine(channel);
    lineFrom(channel, reportColumn, {closingBanner});
}

}  // namespace qzm
