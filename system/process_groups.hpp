#pragma once
// The process groups that qzm has started (the print spooler, with whatever it starts in turn) and
// not yet seen end. Every way out of qzm ends them, so that none outlives it: a normal exit, exit(),
// std::terminate and the signals that end qzm (whose handlers call endProcessGroups).
#include <sys/types.h>

namespace qzm {

// `group` is ended at every way out from now on, until forgotten.
void watchProcessGroup(pid_t group);
// The group has ended and been reaped: its number may be taken by another.
void forgetProcessGroup(pid_t group);

// Kills every group watched and forgets it. Async-signal-safe.
void endProcessGroups() noexcept;

}  // namespace qzm
