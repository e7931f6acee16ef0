#include "report/results_file.hpp"

#include <string>

#include "report/race_report.hpp"
#include "report/replace_file.hpp"

namespace qzm {

FileError saveResultsFile(const std::string& path, const RaceCard& card)
{
    StringSink report;
    OutputChannel channel = resultsFileChannel(report);
    writeRaceReport(channel, card);
    return replaceFile(path, report.bytes());
}

}  // namespace qzm
