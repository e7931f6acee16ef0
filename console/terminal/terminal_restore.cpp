#include "console/terminal/terminal_restore.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

#include <poll.h>
#include <unistd.h>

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
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

void remember(const Undo& undo)
{
    const int index = undoCount.load();
    if (index < static_cast<int>(undos.size())) {
        undos[static_cast<std::size_t>(index)] = undo;
        undoCount.store(index + 1);  // only now can a signal see it whole
    }
}

}  // namespace

bool writeAll(int fd, std::string_view bytes) noexcept
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written >= 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            // Someone else set O_NONBLOCK on the terminal we share: wait until it takes more.
            pollfd writable{fd, POLLOUT, 0};
            ::poll(&writable, 1, -1);
        } else if (errno != EINTR) {
            return false;
        }
    }
    return true;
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
    writeAll(fd, set);
}

void rememberTermios(int fd, const termios& saved)
{
    Undo entry;
    entry.fd = fd;
    entry.isTermios = true;
    entry.saved = saved;
    remember(entry);
}

void restoreTerminal() noexcept
{
    // No other signal may cut in between the undos; the one being handled is blocked already.
    sigset_t all;
    sigset_t before;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &before);
    if (!restoring.exchange(true)) {
        // The reset strings of one terminal go out in one write, before its termios settings.
        std::array<char, 256> reset{};
        std::size_t resetLength = 0;
        int resetFd = -1;
        auto sendReset = [&] {
            if (resetLength > 0) {
                writeAll(resetFd, std::string_view(reset.data(), resetLength));
            }
            resetLength = 0;
        };
        for (int index = undoCount.load() - 1; index >= 0; --index) {
            const Undo& undo = undos[static_cast<std::size_t>(index)];
            if (undo.isTermios || undo.fd != resetFd || resetLength + undo.length > reset.size()) {
                sendReset();
            }
            if (undo.isTermios) {
                while (::tcsetattr(undo.fd, TCSAFLUSH, &undo.saved) != 0 && errno == EINTR) {
                }
            } else {
                resetFd = undo.fd;
                std::memcpy(reset.data() + resetLength, undo.bytes.data(), undo.length);
                resetLength += undo.length;
            }
        }
        sendReset();
        undoCount.store(0);
        restoring.store(false);
    }
    sigprocmask(SIG_SETMASK, &before, nullptr);
}

}  // namespace qzm
