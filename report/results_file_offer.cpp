// The results file: the race report saved under a name the user types.
#include <string>

#include "console/dialogue.hpp"
#include "console/questions.hpp"
#include "report/report.hpp"
#include "report/results_file.hpp"

namespace qzm {

namespace {

constexpr int questionColumn = 13;

}  // namespace

void offerResultsFile(Console& console, const RaceCard& card)
{
    // A failed save is told and the question asked again, so that another name can be tried.
    for (;;) {
        tabTo(console.screenOut, questionColumn);
        if (askYesNo(console, "Do you want to save a file with these results (y/n)", 'N')) {
            return;
        }
        tabTo(console.screenOut, questionColumn);
        const std::string name =
            askText(console, "What file name do you want to use (max. 8 characters)? ", QuestionMark::Omitted);
        const DeviceError error = saveResultsFile(name + std::string(resultsFileExtension), card);
        if (error == DeviceError::None) {
            return;
        }
        lineFrom(console, questionColumn, {deviceErrorMessage(error)});
    }
}

}  // namespace qzm
