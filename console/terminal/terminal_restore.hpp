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

// Runs the undos in the reverse order of their doing, the termios settings last (TCSAFLUSH: what
// was typed and not read does not reach the shell). Idempotent and async-signal-safe; afterwards
// nothing is remembered until modes are set again.
void restoreTerminal() noexcept;

// Writes all of `bytes` to `fd`, across interruptions and partial writes; false if the terminal is
// gone. Async-signal-safe.
bool writeAll(int fd, std::string_view bytes) noexcept;

}  // namespace qzm
