#pragma once
// What the writer of a pipe or a FIFO can know of its reader: the bytes it has not taken, and
// whether it has gone. Bytes still unread when the last reader goes are never read.
#include <cstddef>
#include <optional>

namespace qzm {

// Whether `descriptor` is a pipe or a FIFO.
[[nodiscard]] bool isPipe(int descriptor);
// The bytes written into the pipe that no reader has taken yet; nothing where it cannot be told.
[[nodiscard]] std::optional<std::size_t> bytesUnread(int descriptor);
// The most bytes that the pipe holds unread, as it is now.
[[nodiscard]] std::optional<std::size_t> pipeCapacity(int descriptor);
// True where no reader has the pipe open any more.
[[nodiscard]] bool readerGone(int descriptor);

}  // namespace qzm
