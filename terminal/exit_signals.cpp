#include "terminal/exit_signals.hpp"

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <exception>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "system/process_groups.hpp"
#include "terminal/terminal_restore.hpp"

namespace qzm {

namespace {

std::atomic<bool> resized{false};  // lock-free, so a handler may set it
std::atomic<bool> resumed{false};
std::atomic<bool> hungUp{false};
std::atomic<int> interrupted{0};  // an Interrupted, the most telling since last taken
std::atomic<int> interruptingTerminal{-1};  // the input whose Ctrl+C arrives as SIGINT, while it does
int wakeUpPipe[2] = {-1, -1};
std::terminate_handler previousTerminate = nullptr;

// Termination by default, and the crashes. SIGINT has a handler of its own.
constexpr auto endingSignals = std::to_array<int>({
    SIGTERM, SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU,
    SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS,
});

void wakeUp()
{
    const int savedErrno = errno;
    const char byte = 0;
    [[maybe_unused]] const ssize_t ignored = ::write(wakeUpPipe[1], &byte, 1);
    errno = savedErrno;
}

void endBySignal(int signal)
{
    endProcessGroups();
    restoreTerminal();
    // The handler was reset to the default when it ran (SA_RESETHAND) and the signal is not
    // blocked (SA_NODEFER): raising it again ends the process as the signal would have.
    std::raise(signal);
}

// SIGINT from the terminal driver is Ctrl+C typed at the keyboard: the break key, seen as soon as it
// reaches the driver, ahead of the keys that wait there unread. Those go, as an interrupt drops them
// (the mode keeps the driver from dropping the output too). From another process, SIGINT ends qzm.
void onInterrupt(int signal, siginfo_t* info, void*)
{
    const int terminal = interruptingTerminal.load();
    if (terminal >= 0 && info != nullptr && info->si_code == SI_KERNEL) {
        const int savedErrno = errno;
        int unread = 0;
        ::ioctl(terminal, FIONREAD, &unread);
        ::tcflush(terminal, TCIFLUSH);
        errno = savedErrno;
        const int now = static_cast<int>(unread > 0 ? Interrupted::AheadOfTypedKeys : Interrupted::WithNothingWaiting);
        int before = interrupted.load();
        while (before < now && !interrupted.compare_exchange_weak(before, now)) {
        }
        wakeUp();
        return;
    }
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    sigaction(signal, &byDefault, nullptr);
    endBySignal(signal);
}

void stopBySignal(int)
{
    restoreTerminal();
    std::raise(SIGSTOP);
    // Continued: the loop sets the modes again and draws everything.
    resumed.store(true);
    wakeUp();
}

void onResize(int)
{
    resized.store(true);
    wakeUp();
}

void onHangUp(int)
{
    hungUp.store(true);
    wakeUp();
}

void onContinue(int)
{
    resumed.store(true);
    wakeUp();
}

bool ignoredAtStart(int signal)
{
    struct sigaction current {};
    sigaction(signal, nullptr, &current);
    return current.sa_handler == SIG_IGN;
}

void handle(int signal, void (*handler)(int), int flags)
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    sigaction(signal, &action, nullptr);
}

void restoreThenTerminate()
{
    endProcessGroups();
    restoreTerminal();
    if (previousTerminate) {
        previousTerminate();  // says what was thrown, then aborts
    }
    std::abort();
}

void restoreAtExit()
{
    endProcessGroups();
    restoreTerminal();
}

void openWakeUpPipe()
{
    if (::pipe(wakeUpPipe) != 0) {
        return;
    }
    for (int end : wakeUpPipe) {
        // Our own pipe, never the terminal: a handler must not block on it.
        ::fcntl(end, F_SETFL, ::fcntl(end, F_GETFL) | O_NONBLOCK);
        ::fcntl(end, F_SETFD, FD_CLOEXEC);
    }
}

}  // namespace

void installExitHandlers()
{
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
    openWakeUpPipe();
    for (int signal : endingSignals) {
        if (!ignoredAtStart(signal)) {
            handle(signal, endBySignal, SA_RESETHAND | SA_NODEFER);
        }
    }
    if (!ignoredAtStart(SIGINT)) {
        struct sigaction action {};
        action.sa_sigaction = onInterrupt;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_SIGINFO | SA_NODEFER | SA_RESTART;
        sigaction(SIGINT, &action, nullptr);
    }
    if (!ignoredAtStart(SIGHUP)) {
        handle(SIGHUP, onHangUp, SA_RESTART);
    }
    if (!ignoredAtStart(SIGTSTP)) {
        handle(SIGTSTP, stopBySignal, SA_RESTART);
    }
    handle(SIGCONT, onContinue, SA_RESTART);
    handle(SIGWINCH, onResize, SA_RESTART);
    previousTerminate = std::set_terminate(restoreThenTerminate);
    std::atexit(restoreAtExit);
}

bool takeInterruptsFrom(int inputFd)
{
    struct sigaction current {};
    sigaction(SIGINT, nullptr, &current);
    if ((current.sa_flags & SA_SIGINFO) == 0 || current.sa_sigaction != onInterrupt) {
        return false;  // ignored since qzm started: Ctrl+C must stay a byte, or it would be lost
    }
    interruptingTerminal.store(inputFd);
    return true;
}

void stopInterrupts() { interruptingTerminal.store(-1); }

int wakeUpDescriptor() { return wakeUpPipe[0]; }

void drainWakeUps()
{
    std::array<char, 64> bytes{};
    while (wakeUpPipe[0] >= 0 && ::read(wakeUpPipe[0], bytes.data(), bytes.size()) > 0) {
    }
}

bool takeResized()
{
    return resized.exchange(false);
}

bool takeHungUp()
{
    return hungUp.exchange(false);
}

Interrupted takeInterrupted()
{
    return static_cast<Interrupted>(interrupted.exchange(0));
}

bool takeResumed()
{
    return resumed.exchange(false);
}

}  // namespace qzm
