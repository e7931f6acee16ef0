#pragma once
// Signals while qzm runs on a terminal. Those that end the process (a crash, SIGTERM or SIGINT sent
// by another process, ...) restore the terminal and are raised again; SIGTSTP restores it and stops;
// the others (SIGHUP, SIGWINCH, SIGCONT, SIGINT from Ctrl+C at the terminal) only set a flag and wake
// the waiting loop: a hang-up is the end of the input, and the run ends through its normal way out.
// std::terminate and exit() restore the terminal too. Every way out ends the process groups that qzm
// started (process_groups.hpp) first.
namespace qzm {

// Installs the handlers once for the process. Signals ignored when qzm started stay ignored.
void installExitHandlers();

// From now on SIGINT from the terminal driver is Ctrl+C typed on the terminal `inputFd`; it drops
// the input not yet read. False when SIGINT was ignored at start: Ctrl+C must then stay a byte.
[[nodiscard]] bool takeInterruptsFrom(int inputFd);
// SIGINT from the terminal ends qzm again, as when the terminal is given back.
void stopInterrupts();

// A descriptor that becomes readable when a flag below is set; drainWakeUps() empties it.
int wakeUpDescriptor();
void drainWakeUps();

// True once after each resize of the terminal.
bool takeResized();
// True once after SIGHUP: the terminal hung up.
bool takeHungUp();
// Once after Ctrl+C typed on the terminal given to takeInterruptsFrom: whether typed keys still
// waited unread in the terminal, and were dropped.
enum class Interrupted { No, WithNothingWaiting, AheadOfTypedKeys };
Interrupted takeInterrupted();
// True once after the process was continued (after a stop that may have changed the terminal modes).
bool takeResumed();

}  // namespace qzm
