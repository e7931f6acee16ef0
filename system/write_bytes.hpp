#pragma once
// Writing bytes to a file, a pipe or a terminal: all of them, or a failure.
#include <cstddef>
#include <optional>
#include <string_view>

namespace qzm {

// Milliseconds of the monotonic clock, the clock of a write's deadline. Async-signal-safe.
long monotonicMilliseconds() noexcept;

// Writes every byte, again after a signal or a partial write. A descriptor that does not block is
// waited for until it takes more, up to `deadline` (in monotonicMilliseconds()) where one is given.
// False at the deadline or at the first other failure (errno says which). Where `written` is given
// it is told how many of the bytes went, all or not. Async-signal-safe.
[[nodiscard]] bool writeEveryByte(int descriptor, std::string_view bytes, std::optional<long> deadline = std::nullopt,
                                  std::size_t* written = nullptr) noexcept;

}  // namespace qzm
