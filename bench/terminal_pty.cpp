// qzm in a pseudo-terminal of 80x25, measured from the terminal's side: the bytes of the first full
// screen and the time until it has arrived, the bytes each typed character costs at a prompt, and
// the peak memory. A hello world started the same way gives the yardstick for time and memory, and
// a curses program drawing the same title screen (where one is given) the yardstick for its bytes.
//   qzm_terminal_bench QZM HELLO [CURSES-TITLE]
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bench/figure.hpp"
#include "bench/pseudo_terminal.hpp"

namespace {

using namespace qzm::bench;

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
        const double ratio = static_cast<double>(figures.firstScreenBytes) / static_cast<double>(curses);
        printFigure("bytes of the first full screen (title)", std::to_string(figures.firstScreenBytes),
                    "0.81x of curses at most: " + std::to_string(curses) + ", " + measured(ratio, 2) + "x",
                    ratio <= 0.81);
    } else {
        printFigure("bytes of the first full screen (title)", std::to_string(figures.firstScreenBytes),
                    "0.81x of curses at most (no curses here)", std::nullopt);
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
