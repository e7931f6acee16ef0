#include "system/pipe_reader.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>

namespace qzm {

bool isPipe(int descriptor)
{
    struct stat status {};
    return ::fstat(descriptor, &status) == 0 && S_ISFIFO(status.st_mode);
}

std::optional<std::size_t> bytesUnread(int descriptor)
{
    int unread = 0;
    if (::ioctl(descriptor, FIONREAD, &unread) != 0 || unread < 0) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(unread);
}

std::optional<std::size_t> pipeCapacity(int descriptor)
{
    const int capacity = ::fcntl(descriptor, F_GETPIPE_SZ);
    if (capacity < 0) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(capacity);
}

bool readerGone(int descriptor)
{
    // The writing end of a pipe without a reader polls as an error, with nothing asked for.
    pollfd state{descriptor, 0, 0};
    return ::poll(&state, 1, 0) == 1 && (state.revents & POLLERR) != 0;
}

}  // namespace qzm
