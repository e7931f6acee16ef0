#include "terminal/tty_modes.hpp"

#include <cerrno>

#include <termios.h>
#include <unistd.h>

#include "screen/keys.hpp"
#include "terminal/terminal_restore.hpp"

namespace qzm {

void enterRawMode(int inputFd, bool ctrlCAsSignal)
{
    termios saved{};
    if (::tcgetattr(inputFd, &saved) != 0) {
        return;
    }
    rememberTermios(inputFd, saved);
    termios raw = saved;
    raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    raw.c_cflag |= CS8;
    if (ctrlCAsSignal) {
        raw.c_lflag |= ISIG | NOFLSH;
        raw.c_cc[VINTR] = control::ctrlC;
        raw.c_cc[VQUIT] = _POSIX_VDISABLE;
        raw.c_cc[VSUSP] = _POSIX_VDISABLE;
    }
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    // TCSANOW, not TCSAFLUSH: keys typed before qzm was ready are type-ahead, not to be lost.
    while (::tcsetattr(inputFd, TCSANOW, &raw) != 0 && errno == EINTR) {
    }
}

void enterLineMode(int inputFd, bool ctrlCAsSignal)
{
    termios saved{};
    if (::tcgetattr(inputFd, &saved) != 0) {
        return;
    }
    rememberTermios(inputFd, saved);
    termios lines = saved;
    lines.c_iflag &= ~static_cast<tcflag_t>(INLCR | IGNCR);
    lines.c_iflag |= ICRNL;
    // The echo stays as the terminal has it: where it is off, the terminal shows what is typed itself
    // (an Emacs shell buffer), and an echo would show every line twice.
    lines.c_lflag |= ICANON | ECHOE | ECHOK | IEXTEN;
    lines.c_lflag &= ~static_cast<tcflag_t>(ISIG | NOFLSH);
    if (ctrlCAsSignal) {
        lines.c_lflag |= ISIG;
        lines.c_cc[VINTR] = control::ctrlC;
        lines.c_cc[VQUIT] = _POSIX_VDISABLE;
    }
    while (::tcsetattr(inputFd, TCSANOW, &lines) != 0 && errno == EINTR) {
    }
}

bool enterScreenModes(int outputFd)
{
    setTerminalMode(outputFd, "\x1b[?1049h", "\x1b[?1049l");  // alternate screen
    setTerminalMode(outputFd, "\x1b[?7l", "\x1b[?7h");        // DECAWM
    setTerminalMode(outputFd, "\x1b[?25l", "\x1b[?25h");      // cursor
    rememberUndo(outputFd, "\x1b[0m");
    rememberUndo(outputFd, "\x1b[0 q");  // the terminal's own cursor shape
    // A frame cut short may leave a scroll region set; undone first, on the alternate screen.
    rememberUndo(outputFd, "\x1b[r");
    termios saved{};
    if (::tcgetattr(outputFd, &saved) != 0) {
        return false;
    }
    if ((saved.c_oflag & OPOST) == 0 || (saved.c_oflag & ONLCR) == 0) {
        return true;
    }
    rememberTermios(outputFd, saved);
    termios lineFeeds = saved;
    lineFeeds.c_oflag &= ~static_cast<tcflag_t>(ONLCR);
    while (::tcsetattr(outputFd, TCSANOW, &lineFeeds) != 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

}  // namespace qzm
