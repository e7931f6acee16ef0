#pragma once
// While one is in scope, a write to a pipe whose reader has gone fails with EPIPE instead of ending
// the process by SIGPIPE; the handling before it is put back at the end of the scope.
#include <signal.h>

namespace qzm {

class SigpipeIgnored {
public:
    SigpipeIgnored();
    ~SigpipeIgnored();
    SigpipeIgnored(const SigpipeIgnored&) = delete;
    SigpipeIgnored& operator=(const SigpipeIgnored&) = delete;

private:
    struct sigaction previous_ {};
};

}  // namespace qzm
