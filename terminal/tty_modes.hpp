#pragma once
// The modes qzm sets on the terminal, each with its undo remembered as it is set.
namespace qzm {

// No echo, no line editing, no flow control, bytes whole: every key reaches qzm as it is typed. No
// signals from keys, but for `ctrlCAsSignal`: Ctrl+C is then SIGINT from the terminal driver, which
// sees it ahead of the input that waits unread in the driver (NOFLSH: the output is left whole);
// Ctrl+\ and Ctrl+Z stay ordinary keys. Else Ctrl+C arrives as byte 3. The file status flags are
// left alone (never O_NONBLOCK).
void enterRawMode(int inputFd, bool ctrlCAsSignal);

// The terminal's own line editing for the plain dialogue: a line reaches qzm when Enter ends it,
// shown as typed by the terminal's echo, or by the terminal itself where it has the echo off
// (Backspace, Ctrl+U, Ctrl+W as in any shell). Ctrl+C as in enterRawMode, but what
// was typed of the line goes with it; Ctrl+\ is no signal.
void enterLineMode(int inputFd, bool ctrlCAsSignal);

// The alternate screen, autowrap off (writing the bottom-right cell never scrolls), the cursor hidden;
// and the undo of the colours and of the cursor shape that the frames set as they go. LF is left a
// line feed alone (no CR added by the output processing) where the terminal lets that be set: gives
// whether it is.
bool enterScreenModes(int outputFd);

}  // namespace qzm
