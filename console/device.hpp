#pragma once
// The failures of the printer and of results files, with the messages the user sees, and the
// printer the console prints its hard copies on.
#include <string>
#include <string_view>

#include "console/output.hpp"

namespace qzm {

enum class DeviceError {
    None,
    DeviceTimeout,
    OutOfPaper,
    DeviceFault,
    DeviceUnavailable,
    DeviceIoError,
    BadFileName,
    PathNotFound,
    PathFileAccessError,
    PermissionDenied,
    TooManyFiles,
    DiskNotReady,
    DiskMediaError,
    DiskFull,
};

// "Device timeout", "Disk full", ...; empty for None.
std::string_view deviceErrorMessage(DeviceError error);

// The line printer: each hard copy is one job.
class Printer {
public:
    virtual ~Printer() = default;
    // Starts a job; its bytes go to the sink returned, which lives until endJob.
    virtual ByteSink& beginJob() = 0;
    // Ends the job: the first failure met while it was printed, or None.
    virtual DeviceError endJob() = 0;
    // What the printer itself said of the job's failure (in the locale's character set), if anything.
    virtual std::string failureText() const { return {}; }
};

}  // namespace qzm
