#pragma once
// Replacing a file as a whole: the new contents appear under the name only once every byte is on
// the disk, so a failure leaves the earlier file, or no file, and never a partial one.
#include <string>
#include <string_view>

#include "report/file_error.hpp"

namespace qzm {

// Creates or replaces the file at `path` (as given: no shell, no expansion) with `bytes`. A new file
// has the mode 0666 less the umask; a file replaced keeps its mode, and its owner and group where
// this user may give them. A name that is a symbolic link replaces the file it points to, in that
// file's directory, where the link may be followed (see followLinks). Gives the file message for the
// first cause of failure, or None.
[[nodiscard]] FileError replaceFile(const std::string& path, std::string_view bytes);

}  // namespace qzm
