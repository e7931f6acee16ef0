#include "system/sigpipe_ignored.hpp"

namespace qzm {

SigpipeIgnored::SigpipeIgnored()
{
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &previous_);
}

SigpipeIgnored::~SigpipeIgnored()
{
    sigaction(SIGPIPE, &previous_, nullptr);
}

}  // namespace qzm
