#pragma once
// Signals while qzm runs on a terminal. Those that end the process (a crash, SIGTERM or SIGINT sent
// by another process, ...) restore the terminal and are raised again; SIGTSTP restores it and stops;
// the others (SIGHUP, SIGWINCH, SIGCONT) only set a flag and wake the waiting loop: a hang-up is the
// end of the input, and the run ends through its normal way out. std::terminate and exit() restore
// the terminal too.
namespace qzm {

// Installs the handlers once for the process. Signals ignored when qzm started stay ignored.
void installExitHandlers();

// A descriptor that becomes readable when a flag below is set; drainWakeUps() empties it.
int wakeUpDescriptor();
void drainWakeUps();

// True once after each resize of the terminal.
bool takeResized();
// True once after SIGHUP: the terminal hung up.
bool takeHungUp();
// True once after the process was continued (after a stop that may have changed the terminal modes).
bool takeResumed();

}  // namespace qzm
