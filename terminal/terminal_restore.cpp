#include "terminal/terminal_restore.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <poll.h>
#include <time.h>
#include <unistd.h>

#include "system/signals_held.hpp"
#include "system/write_bytes.hpp"

namespace qzm {

namespace {

// Plain storage, filled before it is needed: a signal handler may neither allocate nor lock.
struct Undo {
    int fd = -1;
    bool isTermios = false;
    termios saved{};
    std::array<char, 16> bytes{};
    std::size_t length = 0;
};

std::array<Undo, 16> undos;
std::atomic<int> undoCount{0};
std::atomic<bool> restoring{false};
std::atomic<int> restores{0};           // how many restores have run: a frame cut by one is dropped
std::atomic<bool> frameUnderway{false};  // a frame is being written: it may stop inside a sequence
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

// How long a restore waits, all told, for a terminal that does not take its bytes: an ending signal
// must end qzm promptly however the terminal is.
constexpr int restoreWaitMilliseconds = 500;

// CAN: whatever sequence a cut frame left unfinished is cancelled, and the reset strings are read
// as sequences of their own.
constexpr char cancelSequence = '\x18';

void remember(const Undo& undo)
{
    const int index = undoCount.load();
    if (index < static_cast<int>(undos.size())) {
        undos[static_cast<std::size_t>(index)] = undo;
        undoCount.store(index + 1);  // only now can a signal see it whole
    }
}

}  // namespace

namespace {

int openOwn(int terminalFd, int access)
{
    std::array<char, 64> path{};
    if (::ttyname_r(terminalFd, path.data(), path.size()) == 0) {
        const int own = ::open(path.data(), access | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (own >= 0) {
            return own;
        }
    }
    return -1;
}

}  // namespace

int openOwnWriter(int terminalFd) { return openOwn(terminalFd, O_WRONLY); }

int openOwnReader(int terminalFd) { return openOwn(terminalFd, O_RDONLY); }

bool writeFrame(int fd, std::string_view bytes) noexcept
{
    const int restoresBefore = restores.load();
    frameUnderway.store(true);
    bool whole = true;
    while (!bytes.empty()) {
        if (restores.load() != restoresBefore) {
            whole = false;  // the terminal was given back (a stop): the rest would land on the user's screen
            break;
        }
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written >= 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            pollfd writable{fd, POLLOUT, 0};
            ::poll(&writable, 1, -1);  // a signal cuts it short
        } else if (errno != EINTR) {
            whole = false;
            break;
        }
    }
    frameUnderway.store(false);
    return whole;
}

void rememberUndo(int fd, std::string_view undo)
{
    Undo entry;
    entry.fd = fd;
    entry.length = std::min(undo.size(), entry.bytes.size());
    std::memcpy(entry.bytes.data(), undo.data(), entry.length);
    remember(entry);
}

void setTerminalMode(int fd, std::string_view set, std::string_view undo)
{
    rememberUndo(fd, undo);
    (void)writeEveryByte(fd, set);  // a terminal that is gone is restored by the termios settings alone
}

void rememberTermios(int fd, const termios& saved)
{
    Undo entry;
    entry.fd = fd;
    entry.isTermios = true;
    entry.saved = saved;
    remember(entry);
}

void restoreTerminal(UnreadInput unread) noexcept
{
    // No other signal may cut in between the undos; the one being handled is blocked already.
    const SignalsHeld held;
    if (!restoring.exchange(true)) {
        // The reset strings of one terminal go out in one write, before its termios settings.
        const long deadline = monotonicMilliseconds() + restoreWaitMilliseconds;
        std::array<char, 256> reset{};
        std::size_t resetLength = 0;
        int resetFd = -1;
        auto sendReset = [&] {
            if (resetLength > 0) {
                (void)writeEveryByte(resetFd, std::string_view(reset.data(), resetLength), deadline);
            }
            resetLength = 0;
        };
        const bool frameCut = frameUnderway.load();
        for (int index = undoCount.load() - 1; index >= 0; --index) {
            const Undo& undo = undos[static_cast<std::size_t>(index)];
            if (undo.isTermios || undo.fd != resetFd || resetLength + undo.length > reset.size()) {
                sendReset();
            }
            if (undo.isTermios) {
                // TCSANOW and then a flush of the input: TCSAFLUSH would wait until the terminal has
                // read all output, for ever if it does not read.
                while (::tcsetattr(undo.fd, TCSANOW, &undo.saved) != 0 && errno == EINTR) {
                }
                if (unread == UnreadInput::Dropped) {
                    ::tcflush(undo.fd, TCIFLUSH);
                }
            } else {
                if (resetLength == 0 && frameCut) {
                    reset[resetLength++] = cancelSequence;
                }
                resetFd = undo.fd;
                std::memcpy(reset.data() + resetLength, undo.bytes.data(), undo.length);
                resetLength += undo.length;
            }
        }
        sendReset();
        undoCount.store(0);
        restores.fetch_add(1);
        restoring.store(false);
    }
}

}  // namespace qzm
