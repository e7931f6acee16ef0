#include "system/write_bytes.hpp"

#include <cerrno>
#include <cstddef>

#include <poll.h>
#include <time.h>
#include <unistd.h>

namespace qzm {

long monotonicMilliseconds() noexcept
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000L + now.tv_nsec / 1'000'000L;
}

bool writeEveryByte(int descriptor, std::string_view bytes, std::optional<long> deadline, std::size_t* written) noexcept
{
    std::size_t went = 0;
    if (written == nullptr) {
        written = &went;
    }
    *written = 0;
    while (!bytes.empty()) {
        const ssize_t wrote = ::write(descriptor, bytes.data(), bytes.size());
        if (wrote >= 0) {
            bytes.remove_prefix(static_cast<std::size_t>(wrote));
            *written += static_cast<std::size_t>(wrote);
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            // A descriptor that does not block, ours or one that someone else set O_NONBLOCK on:
            // wait until it takes more.
            int left = -1;
            if (deadline) {
                const long untilDeadline = *deadline - monotonicMilliseconds();
                if (untilDeadline <= 0) {
                    return false;
                }
                left = static_cast<int>(untilDeadline);
            }
            pollfd writable{descriptor, POLLOUT, 0};
            ::poll(&writable, 1, left);
        } else if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

}  // namespace qzm
