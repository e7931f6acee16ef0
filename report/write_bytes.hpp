#pragma once
// Writing bytes to a file or a pipe, all of them or a failure.
#include <string_view>

namespace qzm {

// Writes every byte, again after a signal; false at the first other failure (errno says which, and a
// pipe that takes no more at once is one).
bool writeEveryByte(int descriptor, std::string_view bytes);

}  // namespace qzm
