#pragma once
// The line printer that the console prints its hard copies on, and the ways a job fails.
#include <string>
#include <string_view>

#include "console/output.hpp"

namespace qzm {

// How a print job failed, if it did; the report tells the user in its words.
enum class PrinterError {
    None,
    DeviceTimeout,
    OutOfPaper,
    DeviceFault,
    DeviceUnavailable,
    DeviceIoError,
};

// The line printer: each hard copy is one job.
class Printer {
public:
    virtual ~Printer() = default;
    // Starts a job; its bytes go to the sink returned, which lives until endJob.
    virtual ByteSink& beginJob() = 0;
    // Ends the job: the first failure met while it was printed, or None.
    [[nodiscard]] virtual PrinterError endJob() = 0;
    // What the printer itself said of the job's failure (in the locale's character set), if anything.
    virtual std::string failureText() const { return {}; }
};

}  // namespace qzm
