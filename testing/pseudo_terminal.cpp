#include "testing/pseudo_terminal.hpp"

#include <chrono>
#include <cstdlib>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace qzm::test {

PseudoTerminal::PseudoTerminal(int rows, int columns)
{
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
        return;
    }
    if (const char* name = ::ptsname(master_)) {
        name_ = name;
        keyboard_ = ::open(name, O_RDWR | O_NOCTTY);
    }
    if (made() && !resize(rows, columns)) {
        ::close(keyboard_);
        keyboard_ = -1;
    }
}

PseudoTerminal::~PseudoTerminal()
{
    if (keyboard_ >= 0) {
        ::close(keyboard_);
    }
    if (master_ >= 0) {
        ::close(master_);
    }
}

bool PseudoTerminal::type(std::string_view bytes)
{
    return ::write(master_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

bool PseudoTerminal::resize(int rows, int columns)
{
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    return ::ioctl(master_, TIOCSWINSZ, &size) == 0;
}

std::string PseudoTerminal::received()
{
    std::string bytes;
    pollfd readable{master_, POLLIN, 0};
    while (::poll(&readable, 1, 50) > 0) {
        char chunk[4096];
        const ssize_t got = ::read(master_, chunk, sizeof chunk);
        if (got <= 0) {
            break;
        }
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
    return bytes;
}

int PseudoTerminal::unread() const
{
    int bytes = 0;
    return ::ioctl(keyboard_, FIONREAD, &bytes) == 0 ? bytes : -1;
}

bool PseudoTerminal::waitUntilUnread(int bytes) const
{
    const auto reached = [&] { return bytes == 0 ? unread() == 0 : unread() >= bytes; };
    for (int i = 0; i < 10'000 && !reached(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return reached();
}

}  // namespace qzm::test
