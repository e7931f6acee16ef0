#include "report/lp_printer.hpp"

#include "system/process_groups.hpp"
#include "system/signals_held.hpp"
#include "system/sigpipe_ignored.hpp"
#include "system/write_bytes.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <thread>

extern char** environ;

namespace qzm {

namespace {

// `lp` reads the job from the pipe; its messages would land on the screen the dialogue is drawn on:
// what it says on standard output ("request id is ...") goes nowhere, its standard error into
// `errorOutput`. It starts with default signals and no blocked ones, whatever the terminal layer has
// set for itself, in a process group of its own, so that a spooler that hangs can be stopped with
// everything it started.
pid_t startLp(int jobInput, int errorOutput)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, jobInput, STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, errorOutput, STDERR_FILENO);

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

// The first line of what the spooler writes on its standard error; the rest is read and dropped, so
// that the spooler never waits on a full pipe.
class FirstLine {
public:
    explicit FirstLine(int descriptor) : descriptor_(descriptor) {}

    // Takes what has arrived, without waiting.
    void read()
    {
        std::array<char, 512> bytes{};
        ssize_t got = 0;
        while ((got = ::read(descriptor_, bytes.data(), bytes.size())) > 0 ||
               (got < 0 && errno == EINTR)) {
            for (ssize_t i = 0; i < got && !complete_; ++i) {
                complete_ = bytes[static_cast<std::size_t>(i)] == '\n' || line_.size() == maxLength;
                if (!complete_) {
                    line_ += bytes[static_cast<std::size_t>(i)];
                }
            }
        }
    }
    std::string line() const { return line_; }

private:
    static constexpr std::size_t maxLength = 1024;  // far more than a screen row
    int descriptor_;
    std::string line_;
    bool complete_ = false;
};

// posix_spawnp may also tell that the program could not be started by the child's exit status 127
// instead of its own result: so it does where the child cannot share the parent's memory, as under
// an emulator of another machine.
constexpr int notStartedStatus = 127;

enum class SpoolerEnd { Well, Badly, NotStarted, TooLate };

// Looks in on the spooler until it ends or the time is up; then it is stopped and reaped. Between
// looks, `pass` spends a few milliseconds.
SpoolerEnd waitForSpooler(pid_t child, std::chrono::milliseconds timeLimit, FirstLine& said, const PassTime& pass)
{
    const auto deadline = std::chrono::steady_clock::now() + timeLimit;
    int status = 0;
    bool goOn = true;
    for (;;) {
        said.read();
        const pid_t ended = waitpid(child, &status, WNOHANG);
        if (ended == child) {
            forgetProcessGroup(child);
            said.read();
            if (WIFEXITED(status) && WEXITSTATUS(status) == notStartedStatus) {
                return SpoolerEnd::NotStarted;
            }
            return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? SpoolerEnd::Well : SpoolerEnd::Badly;
        }
        if (ended < 0 && errno != EINTR) {
            return SpoolerEnd::Badly;
        }
        // Also when the run is ending (the terminal hung up): the spooler is not waited for then.
        if (std::chrono::steady_clock::now() >= deadline || !goOn) {
            kill(-child, SIGKILL);
            while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
            }
            forgetProcessGroup(child);
            return SpoolerEnd::TooLate;
        }
        goOn = pass(std::chrono::milliseconds(5));
    }
}

}  // namespace

bool sleepFor(std::chrono::milliseconds time)
{
    std::this_thread::sleep_for(time);
    return true;
}

PrinterError spoolToLp(std::string_view bytes, std::chrono::milliseconds timeLimit, std::string* errorLine,
                      const PassTime& pass)
{
    int pipeEnds[2];
    int errorEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        return PrinterError::DeviceIoError;
    }
    if (pipe2(errorEnds, O_CLOEXEC) != 0) {
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        return PrinterError::DeviceIoError;
    }
    fcntl(errorEnds[0], F_SETFL, O_NONBLOCK);
    // No signal may end qzm between the start and the watch: the spooler would outlive it.
    pid_t child = -1;
    {
        const SignalsHeld held;
        child = startLp(pipeEnds[0], errorEnds[1]);
        if (child > 0) {
            watchProcessGroup(child);
        }
    }
    close(pipeEnds[0]);
    close(errorEnds[1]);
    if (child < 0) {
        close(pipeEnds[1]);
        close(errorEnds[0]);
        return PrinterError::DeviceUnavailable;
    }
    FirstLine said(errorEnds[0]);
    bool written = false;
    {
        const SigpipeIgnored guard;  // a spooler that has gone away is a failed write, not the end of the run
        written = writeEveryByte(pipeEnds[1], bytes);
    }
    close(pipeEnds[1]);
    const SpoolerEnd end = waitForSpooler(child, timeLimit, said, pass);
    close(errorEnds[0]);
    if (errorLine != nullptr) {
        *errorLine = said.line();
    }
    if (end == SpoolerEnd::TooLate) {
        return PrinterError::DeviceTimeout;
    }
    if (end == SpoolerEnd::NotStarted) {
        return PrinterError::DeviceUnavailable;
    }
    return written && end == SpoolerEnd::Well ? PrinterError::None : PrinterError::DeviceIoError;
}

ByteSink& LpPrinter::beginJob()
{
    job_.clear();
    return job_;
}

PrinterError LpPrinter::endJob()
{
    const PrinterError error = spoolToLp(job_.bytes(), lpTimeLimit, &errorLine_, pass_);
    job_.clear();
    if (error != PrinterError::DeviceIoError) {
        errorLine_.clear();
    }
    return error;
}

}  // namespace qzm
