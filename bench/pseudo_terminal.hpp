#pragma once
// A program run on a pseudo-terminal of 80x25 (or fewer rows), seen from the terminal's side: what it sends, when it
// arrives, and the program's peak memory. For the benchmarks only.
#include <fcntl.h>
#include <signal.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace qzm::bench {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::milliseconds;

inline double millisecondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

[[noreturn]] inline void die(const char* what)
{
    std::perror(what);
    std::exit(1);
}

class PseudoTerminal {
public:
    // Starts `program` on the terminal side, in a session of its own, with `term` as TERM (none:
    // without TERM), on a terminal of `rows` rows.
    explicit PseudoTerminal(const char* program, const char* term = nullptr, const char* argument = nullptr,
                            int rows = 25)
        : PseudoTerminal(argument == nullptr ? std::vector<std::string>{program}
                                             : std::vector<std::string>{program, argument},
                         term, rows)
    {
    }

    // Starts the command line `command` (the program first) the same way.
    PseudoTerminal(const std::vector<std::string>& command, const char* term, int rows = 25)
    {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
            die("posix_openpt");
        }
        const std::string slaveName = ptsname(master_);
        started_ = Clock::now();
        child_ = fork();
        if (child_ < 0) {
            die("fork");
        }
        if (child_ == 0) {
            setsid();
            const int slave = open(slaveName.c_str(), O_RDWR);  // becomes the controlling terminal
            winsize size{};
            size.ws_row = static_cast<unsigned short>(rows);
            size.ws_col = 80;
            ioctl(slave, TIOCSWINSZ, &size);
            const int null = open("/dev/null", O_WRONLY);
            dup2(slave, 0);
            dup2(slave, 1);
            dup2(null, 2);
            close(master_);
            if (term != nullptr) {
                setenv("TERM", term, 1);
            } else {
                unsetenv("TERM");
            }
            std::vector<char*> arguments;
            for (const std::string& word : command) {
                arguments.push_back(const_cast<char*>(word.c_str()));
            }
            arguments.push_back(nullptr);
            execv(arguments[0], arguments.data());
            _exit(127);
        }
    }
    ~PseudoTerminal() { close(master_); }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    Clock::time_point started() const { return started_; }

    void signal(int number) const { kill(child_, number); }

    void type(std::string_view bytes)
    {
        if (write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
            die("write");
        }
    }

    // Reads until `needle` has arrived; gives the time it did. Everything read is in `received`.
    Clock::time_point readUntil(std::string_view needle)
    {
        while (received.find(needle) == std::string::npos) {
            if (!readSome(Milliseconds{5000})) {
                std::fprintf(stderr, "\"%.*s\" never came\n", static_cast<int>(needle.size()), needle.data());
                std::exit(1);
            }
        }
        return Clock::now();
    }

    // Reads until nothing has come for `quiet`.
    void readUntilQuiet(Milliseconds quiet)
    {
        while (readSome(quiet)) {
        }
    }

    // Waits for the end of the program: its peak memory in KiB.
    long peakKibibytes()
    {
        int status = 0;
        rusage usage{};
        readUntilQuiet(Milliseconds{50});  // the last bytes, so that the program need not wait on them
        if (wait4(child_, &status, 0, &usage) < 0) {
            die("wait4");
        }
        return usage.ru_maxrss;
    }

    std::string received;

private:
    bool readSome(Milliseconds wait)
    {
        pollfd readable{master_, POLLIN, 0};
        if (poll(&readable, 1, static_cast<int>(wait.count())) <= 0) {
            return false;
        }
        char bytes[4096];
        const ssize_t got = read(master_, bytes, sizeof bytes);
        if (got <= 0) {
            return false;  // the program has ended and closed its side
        }
        received.append(bytes, static_cast<std::size_t>(got));
        return true;
    }

    int master_ = -1;
    pid_t child_ = -1;
    Clock::time_point started_;
};

}  // namespace qzm::bench
