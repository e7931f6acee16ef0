#include "report/lp_printer.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

extern char** environ;

namespace qzm {

namespace {

// While a job is written, a spooler that has gone away is a failed write, not the end of the run.
class SigpipeIgnored {
public:
    SigpipeIgnored()
    {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGPIPE, &ignore, &previous_);
    }
    ~SigpipeIgnored() { sigaction(SIGPIPE, &previous_, nullptr); }
    SigpipeIgnored(const SigpipeIgnored&) = delete;
    SigpipeIgnored& operator=(const SigpipeIgnored&) = delete;

private:
    struct sigaction previous_ {};
};

bool writeAll(int descriptor, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// `lp` reads the job from the pipe; its messages ("request id is ...") would land on the screen the
// dialogue is drawn on, so they go nowhere. It starts with default signals and no blocked ones,
// whatever the terminal layer has set for itself, in a process group of its own, so that a spooler
// that hangs can be stopped with everything it started.
pid_t startLp(int jobInput)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, jobInput, STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t signals;
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attributes, &signals);
    sigaddset(&signals, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

    char program[] = "lp";
    char* arguments[] = {program, nullptr};
    pid_t child = -1;
    const int failure = posix_spawnp(&child, program, &actions, &attributes, arguments, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return failure == 0 ? child : -1;
}

enum class SpoolerEnd { Well, Badly, TooLate };

// Looks in on the spooler until it ends or the time is up; then it is stopped and reaped.
SpoolerEnd waitForSpooler(pid_t child, std::chrono::milliseconds timeLimit)
{
    const auto deadline = std::chrono::steady_clock::now() + timeLimit;
    int status = 0;
    for (;;) {
        const pid_t ended = waitpid(child, &status, WNOHANG);
        if (ended == child) {
            return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? SpoolerEnd::Well : SpoolerEnd::Badly;
        }
        if (ended < 0 && errno != EINTR) {
            return SpoolerEnd::Badly;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(-child, SIGKILL);
            while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
            }
            return SpoolerEnd::TooLate;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace

DeviceError spoolToLp(std::string_view bytes, std::chrono::milliseconds timeLimit)
{
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        return DeviceError::DeviceIoError;
    }
    const pid_t child = startLp(pipeEnds[0]);
    close(pipeEnds[0]);
    if (child < 0) {
        close(pipeEnds[1]);
        return DeviceError::DeviceUnavailable;
    }
    bool written = false;
    {
        SigpipeIgnored guard;
        written = writeAll(pipeEnds[1], bytes);
    }
    close(pipeEnds[1]);
    const SpoolerEnd end = waitForSpooler(child, timeLimit);
    if (end == SpoolerEnd::TooLate) {
        return DeviceError::DeviceTimeout;
    }
    return written && end == SpoolerEnd::Well ? DeviceError::None : DeviceError::DeviceIoError;
}

ByteSink& LpPrinter::beginJob()
{
    job_.clear();
    return job_;
}

DeviceError LpPrinter::endJob()
{
    const DeviceError error = spoolToLp(job_.bytes());
    job_.clear();
    return error;
}

}  // namespace qzm
