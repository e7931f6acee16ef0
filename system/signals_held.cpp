#include "system/signals_held.hpp"

namespace qzm {

SignalsHeld::SignalsHeld() noexcept
{
    sigset_t all;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &previous_);
}

SignalsHeld::~SignalsHeld()
{
    sigprocmask(SIG_SETMASK, &previous_, nullptr);
}

}  // namespace qzm
