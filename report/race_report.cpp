// The race report: the same text on the printer and in a results file.
#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "report/report.hpp"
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

// tabTo the report's column, one printText per piece, the line end.
void reportLine(OutputChannel& channel, std::initializer_list<std::string_view> pieces)
{
    tabTo(channel, reportColumn);
    for (std::string_view piece : pieces) {
        printText(channel, piece);
    }
    newLine(channel);
}

}  // namespace

void writeRaceReport(OutputChannel& channel, const RaceCard& card)
{
    newLine(channel);
    newLine(channel);
    reportLine(channel, {headingBanner});
    newLine(channel);

    reportLine(channel, {"Track:     ", card.track});
    reportLine(channel, {"Date:      ", card.date});
    tabTo(channel, reportColumn);
    printText(channel, "Race No.: ");
    printInteger(channel, card.raceNumber);
    newLine(channel);
    newLine(channel);

    for (std::string_view line : reportHeader) {
        reportLine(channel, {line});
    }
    newLine(channel);

    for (int i = 1; i <= std::min<int>(card.horseCount, maxHorsesPerRace); ++i) {
        tabTo(channel, rowColumn);
        printResultsRow(channel, card.horses[i]);
        newLine(channel);
    }
    newLine(channel);
    newLine(channel);
    reportLine(channel, {closingBanner});
}

}  // namespace qzm
