#include "report/csv_results.hpp"

#include <optional>
#include <string>

#include "screen/charset.hpp"
#include "console/dialogue.hpp"
#include "report/results_table.hpp"

namespace qzm {

void addToCsvFile(Console& console, CsvFile& file, const RaceCard& card)
{
    const std::optional<std::string> why = file.appendRace(card, console.place);
    if (!why) {
        return;
    }
    // One line: the file named where the name leaves room for the reason.
    const std::string name = cp437FromCharset(console.charset, file.path());
    const std::string named = "Results not added to " + name + ": " + *why;
    const bool fits = static_cast<int>(named.size()) <= screenColumns - resultsQuestionColumn + 1;
    lineOfItsOwn(console, resultsQuestionColumn,
                 {fits ? named : "Results not added to the CSV file: " + *why});
}

}  // namespace qzm
