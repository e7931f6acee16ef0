#pragma once
// Replacing a file as a whole: the new contents appear under the name only once every byte is on
// the disk, so a failure leaves the earlier file, or no file, and never a partial one.
#include <string>
#include <string_view>

#include "console/device.hpp"

namespace qzm {

// Creates or replaces the file at `path` (as given: no shell, no expansion) with `bytes`; the file
// mode is 0666 less the umask. Gives the file message for the first cause of failure, or None.
DeviceError replaceFile(const std::string& path, std::string_view bytes);

}  // namespace qzm
