#include "system/open_telling_wait.hpp"

#include <cerrno>

#include <fcntl.h>
#include <linux/magic.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace qzm {

namespace {

// A writer that is about to give its first bytes is not worth a word.
constexpr int momentMilliseconds = 100;

bool isFifo(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISFIFO(status.st_mode);
}

// A FIFO with a name, not a pipe (a shell's <(...) is one): a pipe has its writer from the start, and
// one whose writer has ended gives the end of the file at once, as its open does.
bool isNamedFifo(int descriptor)
{
    struct stat status {};
    struct statfs fileSystem {};
    return ::fstat(descriptor, &status) == 0 && S_ISFIFO(status.st_mode) && ::fstatfs(descriptor, &fileSystem) == 0 &&
           fileSystem.f_type != PIPEFS_MAGIC;
}

// A FIFO opened for reading without waiting: the first bytes, or the end of a writer, are waited for
// here, so that a read does not take the lack of a writer for the end of the file.
void awaitWriter(int descriptor, const std::function<void()>& waiting)
{
    pollfd ready{descriptor, POLLIN, 0};
    int timeout = momentMilliseconds;
    for (;;) {
        const int got = ::poll(&ready, 1, timeout);
        if (got > 0 || (got < 0 && errno != EINTR)) {
            return;
        }
        if (got == 0) {
            waiting();
            timeout = -1;
        }
    }
}

int blocking(int descriptor)
{
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags >= 0) {
        ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK);
    }
    return descriptor;
}

}  // namespace

int openTellingWait(const std::string& path, int flags, const std::function<void()>& waiting)
{
    const int descriptor = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        const int error = errno;
        if (error != ENXIO || (flags & O_ACCMODE) != O_WRONLY || !isFifo(path)) {
            errno = error;
            return -1;
        }
        // A FIFO that nobody reads: the open waits for a reader.
        waiting();
        int opened = -1;
        do {
            opened = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
        } while (opened < 0 && errno == EINTR);
        return opened;
    }
    if ((flags & O_ACCMODE) == O_RDONLY && isNamedFifo(descriptor)) {
        awaitWriter(descriptor, waiting);
    }
    return blocking(descriptor);
}

}  // namespace qzm
