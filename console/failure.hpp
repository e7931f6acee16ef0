#pragma once
// The end of a run after the printer or a results file failed.
#include "console/console.hpp"
#include "console/device.hpp"

namespace qzm {

// On a new line: the message of `error`, a line end, an empty line and "Hit any key to return to
// system"; then the keys typed ahead are discarded, one key is waited for, a line end is written
// and the run ends (throws RunEnded with the message as its reason).
[[noreturn]] void endRunAfterFailure(Console& console, DeviceError error);

}  // namespace qzm
