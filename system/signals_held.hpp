#pragma once
// While one is in scope, every signal that can be held (all but SIGKILL and SIGSTOP) waits: none can
// cut in between steps that must be done together. The mask before it is put back at the end of the
// scope. Async-signal-safe.
#include <signal.h>

namespace qzm {

class SignalsHeld {
public:
    SignalsHeld() noexcept;
    ~SignalsHeld();
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t previous_{};
};

}  // namespace qzm
