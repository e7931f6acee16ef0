#pragma once
// Opening a file that may be a FIFO: its open, or its first read, waits for a program at the other
// end, which the user should be told of rather than left before a blank screen.
#include <functional>
#include <string>

namespace qzm {

// Opens `path` as open(2) does with `flags` (O_RDONLY, or O_WRONLY with any creation flags) and
// gives the descriptor, in blocking mode, or -1 with errno set. Where it is a FIFO with no program
// at the other end yet, `waiting` is called first and the open then waits for one: a writer that
// gives the first bytes or ends, for reading; a reader, for writing.
[[nodiscard]] int openTellingWait(const std::string& path, int flags, const std::function<void()>& waiting);

}  // namespace qzm
