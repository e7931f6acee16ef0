#pragma once
// Signals while qzm runs on a terminal. Those that end the process (a crash, SIGTERM, SIGHUP, SIGINT
// sent by another process, ...) restore the terminal and are raised again; SIGTSTP restores it and
// stops; the others (SIGWINCH, SIGCONT) only set a flag and wake the waiting loop. std::terminate
// and exit() restore the terminal too.
namespace qzm {

// Installs the handlers once for the process. Signals ignored when qzm started stay ignored.
void installExitHandlers();

// A descriptor that becomes readable when a flag below is set; drainWakeUps() empties it.
int wakeUpDescriptor();
void drainWakeUps();

// True once after each resize of the terminal.
bool takeResized();
// True once after the process was continued (after a stop that may have changed the terminal modes).
bool takeResumed();

}  // namespace qzm
