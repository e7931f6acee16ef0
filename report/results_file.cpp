#include "report/results_file.hpp"

#include <string>

#include "report/replace_file.hpp"
#include "report/report.hpp"

namespace qzm {

namespace {

class StringSink : public ByteSink {
public:
    void write(std::string_view bytes) override { bytes_ += bytes; }
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

}  // namespace

DeviceError saveResultsFile(const std::string& path, const RaceCard& card)
{
    StringSink report;
    OutputChannel channel = resultsFileChannel(report);
    writeRaceReport(channel, card);
    return replaceFile(path, report.bytes());
}

}  // namespace qzm
