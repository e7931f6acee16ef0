// qzm in a pseudo-terminal of 80x25, measured from the terminal's side: the bytes of the first full
// screen and the time until it has arrived, the bytes each typed character costs at a prompt, and
// the peak memory. A hello world started the same way gives the yardstick for time and memory, and
// a curses program drawing the same title screen (where one is given) the yardstick for its bytes.
//   qzm_terminal_bench QZM HELLO [CURSES-TITLE]
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bench/figure.hpp"

namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::milliseconds;

double millisecondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

[[noreturn]] void die(const char* what)
{
    std::perror(what);
    std::exit(1);
}

class PseudoTerminal {
public:
    // Starts `program` on the terminal side, in a session of its own, with `term` as TERM (none:
    // without TERM).
    explicit PseudoTerminal(const char* program, const char* term = nullptr)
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
            size.ws_row = 25;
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
            execl(program, program, static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~PseudoTerminal() { close(master_); }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    Clock::time_point started() const { return started_; }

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

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct QzmFigures {
    std::size_t firstScreenBytes = 0;
    double firstScreenMilliseconds = 0;
    std::vector<std::size_t> echoBytes;
    long peakKibibytes = 0;
};

QzmFigures measureQzm(const char* qzm)
{
    QzmFigures figures;
    PseudoTerminal terminal(qzm);
    // The title screen is one frame, and its last cells are those of the key wait line.
    const Clock::time_point shown = terminal.readUntil("continue...");
    terminal.readUntilQuiet(Milliseconds{100});
    figures.firstScreenBytes = terminal.received.size();
    figures.firstScreenMilliseconds = millisecondsBetween(terminal.started(), shown);

    terminal.type("x");
    terminal.readUntil("\x1b[?25h");  // the frame, and the cursor at the first question
    terminal.readUntilQuiet(Milliseconds{100});
    for (char typed : std::string_view("Saratoga")) {
        const std::size_t before = terminal.received.size();
        terminal.type(std::string_view(&typed, 1));
        terminal.readUntil(std::string_view(&typed, 1));  // not the echo of its own: raw mode has none
        terminal.readUntilQuiet(Milliseconds{30});
        figures.echoBytes.push_back(terminal.received.size() - before);
    }
    terminal.type("\x03");  // a break, then the key that ends the run
    terminal.readUntil("system");
    terminal.type("x");
    figures.peakKibibytes = terminal.peakKibibytes();
    return figures;
}

// The bytes a curses program sends for the same title screen, on an xterm (curses needs a TERM).
std::size_t cursesTitleBytes(const char* program)
{
    PseudoTerminal terminal(program, "xterm-256color");
    terminal.readUntil("continue...");
    terminal.readUntilQuiet(Milliseconds{100});
    const std::size_t bytes = terminal.received.size();
    terminal.type("x");
    terminal.peakKibibytes();
    return bytes;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: qzm_terminal_bench QZM HELLO [CURSES-TITLE]\n");
        return 2;
    }
    constexpr int runs = 11;
    std::vector<double> qzmStart;
    std::vector<double> helloStart;
    long qzmPeak = 0;
    long helloPeak = 0;
    QzmFigures figures;
    for (int run = 0; run < runs; ++run) {
        figures = measureQzm(argv[1]);
        qzmStart.push_back(figures.firstScreenMilliseconds);
        qzmPeak = std::max(qzmPeak, figures.peakKibibytes);

        PseudoTerminal hello(argv[2]);
        helloStart.push_back(millisecondsBetween(hello.started(), hello.readUntil("Hello, world")));
        helloPeak = std::max(helloPeak, hello.peakKibibytes());
    }
    std::size_t echoTotal = 0;
    std::size_t echoMost = 0;
    for (std::size_t bytes : figures.echoBytes) {
        echoTotal += bytes;
        echoMost = std::max(echoMost, bytes);
    }
    using qzm::bench::measured;
    using qzm::bench::printFigure;
    if (argc == 4) {
        const std::size_t curses = cursesTitleBytes(argv[3]);
        printFigure("bytes of the first full screen (title)", std::to_string(figures.firstScreenBytes),
                    "no more than curses sends: " + std::to_string(curses), figures.firstScreenBytes <= curses);
    } else {
        printFigure("bytes of the first full screen (title)", std::to_string(figures.firstScreenBytes),
                    "no more than curses sends (no curses here)", std::nullopt);
    }
    printFigure("bytes per echoed character at a prompt",
                measured(static_cast<double>(echoTotal) / static_cast<double>(figures.echoBytes.size()), 2),
                "1, and never more: the most was " + std::to_string(echoMost), echoMost <= 1);
    const double qzmStartMedian = median(qzmStart);
    const double helloStartMedian = median(helloStart);
    printFigure("time from start to the first full screen", measured(qzmStartMedian, 2, "ms"),
                "within 1.2x of hello world: " + measured(helloStartMedian, 2, "ms"),
                qzmStartMedian <= 1.2 * helloStartMedian);
    printFigure("peak memory", std::to_string(qzmPeak) + " KiB",
                "within 1.1x of hello world: " + std::to_string(helloPeak) + " KiB",
                static_cast<double>(qzmPeak) <= 1.1 * static_cast<double>(helloPeak));
    std::printf("(the times are the medians of %d starts)\n", runs);
    return 0;
}
