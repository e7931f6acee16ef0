// The hard copy: the race report as one job of the line printer.
#include "report/hard_copy.hpp"

#include <string>
#include <string_view>

#include "console/device.hpp"
#include "console/dialogue.hpp"
#include "console/questions.hpp"
#include "report/race_report.hpp"
#include "report/results_table.hpp"
#include "screen/charset.hpp"

namespace qzm {

namespace {

// "Device timeout", "Out of paper", ...; empty for None.
std::string_view printerErrorMessage(PrinterError error)
{
    switch (error) {
    case PrinterError::None: return "";
    case PrinterError::DeviceTimeout: return "Device timeout";
    case PrinterError::OutOfPaper: return "Out of paper";
    case PrinterError::DeviceFault: return "Device fault";
    case PrinterError::DeviceUnavailable: return "Device unavailable";
    case PrinterError::DeviceIoError: return "Device I/O error";
    }
    return "";
}

[[nodiscard]] PrinterError printRaceReport(Console& console, const RaceCard& card)
{
    if (console.printerDevice == nullptr) {
        return PrinterError::DeviceUnavailable;
    }
    OutputChannel paper = printerChannel(console.printerDevice->beginJob());
    writeRaceReport(paper, card);
    return console.printerDevice->endJob();
}

}  // namespace

void offerHardCopy(Console& console, const RaceCard& card)
{
    tabTo(console.screenOut, resultsQuestionColumn);
    if (askYesNo(console, QuestionId::HardCopy, "Do you want to print a hard copy of these results (y/n)", 'N') ==
        YesNoAnswer::No) {
        return;
    }
    // A printer that fails costs only the hard copy: the user is told and the race goes on.
    const PrinterError error = printRaceReport(console, card);
    if (error != PrinterError::None) {
        lineOfItsOwn(console, resultsQuestionColumn, {printerErrorMessage(error)});
    }
    // What the spooler said of it ("no default destination available") tells the user what to mend:
    // under the message, as much of it as the row holds.
    const std::string said =
        error == PrinterError::DeviceIoError && console.printerDevice != nullptr
            ? cp437FromCharset(console.charset, console.printerDevice->failureText()) : "";
    if (!said.empty()) {
        const std::size_t rowRest = screenColumns - resultsQuestionColumn + 1;
        lineOfItsOwn(console, resultsQuestionColumn, {std::string_view(said).substr(0, rowRest)});
    }
}

}  // namespace qzm
