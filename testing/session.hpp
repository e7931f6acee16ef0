#pragma once
// A headless session: scripted keys in, the screen and the printer's bytes out. No test framework
// inside: the tests, the fuzz targets and the benchmark share it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.hpp"
#include "console/device.hpp"
#include "console/output.hpp"
#include "driver/screens.hpp"
#include "testing/headless.hpp"

namespace qzm::test {

// A line printer that keeps the bytes of each job; endJob reports `failure`.
class MemoryPrinter : public Printer {
public:
    ByteSink& beginJob() override;
    [[nodiscard]] PrinterError endJob() override;
    // The bytes of every ended job, in order.
    const std::vector<std::string>& jobs() const { return jobs_; }

    PrinterError failure = PrinterError::None;

private:
    StringSink current_;
    std::vector<std::string> jobs_;
};

struct HeadlessSession {
    HeadlessSession() { console.printerDevice = &printer; }
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;

    HeadlessBackend keys;
    MemoryPrinter printer;  // the console's line printer
    Console console{keys};

    // Runs `dialogue` on the console until it returns or the run ends; gives the exit status
    // (0 when it returned, else that of the RunEnded).
    int run(const std::function<void(Console&)>& dialogue);
    std::string endReason;  // the RunEnded reason of the last run that ended so
};

// Stands in a list of answers for the key that ends a key wait.
inline const std::string anyKey = "<any key>";

// Each answer typed with its Enter when the program next waits, anyKey as one key.
void typeAnswers(HeadlessBackend& keys, const std::vector<std::string>& answers);

// The screen as the dialogue leaves it for the questions of a race: the viewport of rows 5 to 19,
// yellow on black, cleared.
void setUpDialogueViewport(Screen& screen);

}  // namespace qzm::test
