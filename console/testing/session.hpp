#pragma once
// A headless session for tests: scripted keys in, the screen and the printer's bytes out.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "console/console.hpp"
#include "console/device.hpp"
#include "console/headless.hpp"
#include "console/output.hpp"

namespace qzm::testing {

// A line printer that keeps the bytes of each job; endJob reports `failure`.
class MemoryPrinter : public Printer {
public:
    ByteSink& beginJob() override;
    DeviceError endJob() override;
    // The bytes of every ended job, in order.
    const std::vector<std::string>& jobs() const { return jobs_; }

    DeviceError failure = DeviceError::None;

private:
    StringSink current_;
    std::vector<std::string> jobs_;
};

struct Session {
    Session() { console.printerDevice = &printer; }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    HeadlessBackend keys;
    MemoryPrinter printer;  // the console's line printer
    Console console{keys};

    // Runs `dialogue` on the console until it returns or the run ends; gives the exit status
    // (0 when it returned, else that of the RunEnded).
    int run(const std::function<void(Console&)>& dialogue);
    std::string endReason;  // the RunEnded reason of the last run that ended so
};

// Row `row` of the screen as UTF-8 text, trailing blanks removed.
std::string rowText(const Screen& screen, int row);

// Rows from `firstRow` on are the texts given (UTF-8, trailing blanks ignored); on a mismatch the
// message shows expected and actual rows side by side.
::testing::AssertionResult rowsAre(const Screen& screen, int firstRow, const std::vector<std::string>& expected);
// The whole viewport, top to bottom, is the texts given followed by blank rows.
::testing::AssertionResult viewportIs(const Screen& screen, const std::vector<std::string>& expected);

}  // namespace qzm::testing
