#include "report/csv_results.hpp"

#include <optional>
#include <string>

#include "console/dialogue.hpp"
#include "console/presenting.hpp"
#include "report/results_table.hpp"
#include "screen/charset.hpp"

namespace qzm {

namespace {

// A line of its own from the column of the results' questions: `named` where it fits on the row,
// else `unnamed`, the file not named.
void notice(Console& console, const std::string& named, const std::string& unnamed)
{
    const bool fits = static_cast<int>(named.size()) <= screenColumns - resultsQuestionColumn + 1;
    lineOfItsOwn(console, resultsQuestionColumn, {fits ? named : unnamed});
}

}  // namespace

void addToCsvFile(Console& console, CsvFile& file, const RaceCard& card)
{
    const std::string name = cp437FromCharset(console.charset, file.path());
    const CsvFile::RaceAdded added = file.appendRace(card, console.place, [&] {
        // Shown before the wait, which may be long.
        notice(console, "Waiting for another program to unlock " + name,
               "Waiting for another program to unlock the CSV file");
        present(console);
    });
    if (added.cannotTakeBackFirst) {
        notice(console, "A race cut short by a kill would stay in " + name,
               "A race cut short by a kill would stay in the CSV file");
    }
    if (added.notAdded) {
        notice(console, "Results not added to " + name + ": " + *added.notAdded,
               "Results not added to the CSV file: " + *added.notAdded);
    }
}

}  // namespace qzm
