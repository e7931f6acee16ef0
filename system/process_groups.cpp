#include "system/process_groups.hpp"

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>

#include <signal.h>

namespace qzm {

namespace {

// Plain slots a signal handler can read: 0 is an empty one.
std::array<std::atomic<pid_t>, 4> watched{};
static_assert(std::atomic<pid_t>::is_always_lock_free);

void endAtExit() { endProcessGroups(); }

}  // namespace

void watchProcessGroup(pid_t group)
{
    static const bool atExitSet = std::atexit(endAtExit) == 0;
    (void)atExitSet;
    for (std::atomic<pid_t>& slot : watched) {
        pid_t empty = 0;
        if (slot.compare_exchange_strong(empty, group)) {
            return;
        }
    }
}

void forgetProcessGroup(pid_t group)
{
    for (std::atomic<pid_t>& slot : watched) {
        pid_t expected = group;
        slot.compare_exchange_strong(expected, 0);
    }
}

void endProcessGroups() noexcept
{
    const int savedErrno = errno;
    for (std::atomic<pid_t>& slot : watched) {
        const pid_t group = slot.exchange(0);
        if (group > 0) {
            ::kill(-group, SIGKILL);
        }
    }
    errno = savedErrno;
}

}  // namespace qzm
