#pragma once
// The line printer as the system's print spooler: each hard copy is one job, handed to `lp`.
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "console/device.hpp"

namespace qzm {

// How long `lp` may take to spool a job: a local spooler takes a moment, a print server that does not
// answer would take for ever.
inline constexpr std::chrono::milliseconds lpTimeLimit{20000};

// How the wait for the spooler spends its moments: qzm keeps its terminal served in them (a resize
// is drawn at once); elsewhere a plain sleep. False when the run is ending (its terminal hung up):
// the spooler is waited for no longer.
using PassTime = std::function<bool(std::chrono::milliseconds)>;
bool sleepFor(std::chrono::milliseconds time);

// Starts `lp` from PATH, without a shell, writes `bytes` to its standard input and waits for it,
// passing the time with `pass`. Until `lp` has ended, every way out of qzm ends it with what it started.
// No `lp` to start (or the exit status 127 that tells so): DeviceUnavailable. A broken pipe or another
// non-zero exit status: DeviceIoError. Not finished within `timeLimit`, or `pass` gave false: it is
// stopped with all it started, DeviceTimeout. The first line that `lp` wrote on its standard error
// goes to `errorLine` (without its line end), if given.
[[nodiscard]] PrinterError spoolToLp(std::string_view bytes, std::chrono::milliseconds timeLimit = lpTimeLimit,
                      std::string* errorLine = nullptr, const PassTime& pass = sleepFor);

// Collects a job's bytes and spools them when the job ends.
class LpPrinter : public Printer {
public:
    explicit LpPrinter(PassTime pass = sleepFor) : pass_(std::move(pass)) {}
    ByteSink& beginJob() override;
    [[nodiscard]] PrinterError endJob() override;
    // After a Device I/O error: what `lp` said of it, the first line of its standard error.
    std::string failureText() const override { return errorLine_; }

private:
    PassTime pass_;
    StringSink job_;
    std::string errorLine_;
};

}  // namespace qzm
