#pragma once
// The undo of every terminal mode qzm sets, kept where a signal handler can reach it, and the one
// restore that runs them: from every normal exit, from std::terminate and from fatal signals.
#include <string_view>

#include <termios.h>

namespace qzm {

// Writes `set` to `fd` and, at the same moment, remembers `undo` for the restore.
void setTerminalMode(int fd, std::string_view set, std::string_view undo);
// Remembers `undo`, to be written by the restore, for a mode that qzm sets later as it goes.
void rememberUndo(int fd, std::string_view undo);
// Remembers that the restore puts back the termios settings `saved` of `fd`.
void rememberTermios(int fd, const termios& saved);

// Runs the undos in the reverse order of their doing, the termios settings last (and what was typed
// and not read is dropped: it does not reach the shell; it is kept for qzm when the modes are set
// again at once, after a continue). A terminal that does not take the reset strings is waited for
// half a second at most: the termios settings are restored all the same.
// Idempotent and async-signal-safe; afterwards nothing is remembered until modes are set again.
enum class UnreadInput { Dropped, Kept };
void restoreTerminal(UnreadInput unread = UnreadInput::Dropped) noexcept;

// A descriptor of its own on the terminal of `terminalFd`, write-only or read-only, and O_NONBLOCK:
// a file status flag of its own, which no other process shares (the shell's descriptor stays
// blocking). -1 when the terminal cannot be opened again by its name.
[[nodiscard]] int openOwnWriter(int terminalFd);
[[nodiscard]] int openOwnReader(int terminalFd);

// Writes a frame to the terminal: waits as long as the terminal takes to read it, but gives up on
// the rest once the terminal has been restored meanwhile (a stop or an ending signal came). False
// when not all of it went out.
[[nodiscard]] bool writeFrame(int fd, std::string_view bytes) noexcept;

}  // namespace qzm
