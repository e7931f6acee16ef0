#include "testing/pseudo_terminal.hpp"

#include <chrono>
#include <cstdlib>
#include <thread>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace qzm::test {

PseudoTerminal::PseudoTerminal()
{
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
        return;
    }
    if (const char* name = ::ptsname(master_)) {
        name_ = name;
        keyboard_ = ::open(name, O_RDWR | O_NOCTTY);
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
