// qzm on a pseudo-terminal whose other side stops reading (a stuck SSH channel, a stopped terminal):
// resizes make qzm draw until the terminal takes no more. SIGTERM must still end qzm, and SIGTSTP
// stop it, with the terminal settings given back; the time each took is printed.
//   qzm_unread_terminal QZM
#include <fcntl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "testing/pseudo_terminal.hpp"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto deadline = std::chrono::seconds(10);  // a hang, not a measure

[[noreturn]] void fail(const std::string& why)
{
    std::printf("FAIL: %s\n", why.c_str());
    std::exit(1);
}

bool sameSettings(const termios& a, const termios& b)
{
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
           std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

class UnreadTerminal {
public:
    explicit UnreadTerminal(const char* qzm)
    {
        if (!terminal_.made()) {
            fail("no pseudo-terminal");
        }
        tcgetattr(terminal_.keyboard(), &before_);
        child_ = fork();
        if (child_ == 0) {
            setsid();
            const int terminal = open(terminal_.name().c_str(), O_RDWR);  // the controlling terminal
            dup2(terminal, STDIN_FILENO);
            dup2(terminal, STDOUT_FILENO);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDERR_FILENO);
            setenv("TERM", "xterm-256color", 1);
            execl(qzm, qzm, static_cast<char*>(nullptr));
            _exit(127);
        }
        awaitTitle();
    }
    ~UnreadTerminal()
    {
        if (child_ > 0) {
            kill(child_, SIGKILL);
            waitpid(child_, nullptr, 0);
        }
    }

    // Resizes until qzm must have filled what the terminal holds, many times over.
    void fillWithoutReading()
    {
        for (int i = 0; i < 400; ++i) {
            terminal_.resize(i % 2 == 0 ? 30 : 25, i % 2 == 0 ? 100 : 80);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    // Sends `signal` and waits until qzm has ended or stopped (`stopped`); the milliseconds it took.
    double signalAndAwait(int signal, bool stopped, int& status)
    {
        const Clock::time_point sent = Clock::now();
        kill(child_, signal);
        while (Clock::now() - sent < deadline) {
            const pid_t changed = waitpid(child_, &status, WNOHANG | (stopped ? WUNTRACED : 0));
            if (changed == child_) {
                if (!stopped) {
                    child_ = -1;
                }
                return std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        fail(std::string("qzm did not ") + (stopped ? "stop" : "end") + " within 10 s of " + strsignal(signal));
    }

    void expectSettingsGivenBack(const char* when) const
    {
        termios now{};
        tcgetattr(terminal_.keyboard(), &now);
        if (!sameSettings(now, before_)) {
            fail(std::string("the terminal settings are not given back ") + when);
        }
    }

    pid_t pid() const { return child_; }

private:
    void awaitTitle()
    {
        std::string shown;
        const Clock::time_point start = Clock::now();
        while (shown.find("Press any key") == std::string::npos) {
            if (Clock::now() - start > deadline) {
                fail("the title screen did not show");
            }
            shown += terminal_.received();
        }
    }

    qzm::test::PseudoTerminal terminal_{25, 80};
    termios before_{};
    pid_t child_ = -1;
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: qzm_unread_terminal QZM\n");
        return 2;
    }
    int status = 0;
    {
        UnreadTerminal terminal(argv[1]);
        terminal.fillWithoutReading();
        const double took = terminal.signalAndAwait(SIGTERM, false, status);
        if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGTERM) {
            fail("qzm did not end by SIGTERM");
        }
        terminal.expectSettingsGivenBack("after SIGTERM");
        std::printf("SIGTERM ended qzm in %.1f ms\n", took);
    }
    {
        UnreadTerminal terminal(argv[1]);
        terminal.fillWithoutReading();
        const double took = terminal.signalAndAwait(SIGTSTP, true, status);
        if (!WIFSTOPPED(status)) {
            fail("qzm did not stop on SIGTSTP");
        }
        terminal.expectSettingsGivenBack("while stopped");
        std::printf("SIGTSTP stopped qzm in %.1f ms\n", took);
        kill(terminal.pid(), SIGCONT);
        terminal.signalAndAwait(SIGTERM, false, status);
        if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGTERM) {
            fail("qzm did not end by SIGTERM after it was continued");
        }
    }
    return 0;
}
