// qzm's instructions, counted by callgrind on a pseudo-terminal of 80x25: the whole scripted run (the
// title screen, a key, 40 characters typed at the first question and echoed, a break and the key that
// ends it), each echoed character (the run less the same run without them, over 40), and the start (the
// title screen, then SIGTERM) next to a hello world started the same way. Each run's profile is kept
// in FOLDER (callgrind.whole, callgrind.unechoed, callgrind.title, callgrind.hello) for callgrind_annotate.
//   qzm_instructions_bench VALGRIND QZM HELLO FOLDER
#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include "bench/figure.hpp"
#include "bench/pseudo_terminal.hpp"

namespace {

using namespace qzm::bench;

constexpr int echoed = 40;

// Under callgrind qzm runs some fifty times slower: the waits for quiet are long enough for that.
constexpr Milliseconds quiet{300};

struct Callgrind {
    std::string valgrind;
    std::string folder;
    std::string outFile;

    PseudoTerminal start(const char* program, std::string_view run)
    {
        outFile = folder + "/callgrind." + std::string(run);
        std::remove(outFile.c_str());
        return PseudoTerminal({valgrind, "--tool=callgrind", "--callgrind-out-file=" + outFile, program}, nullptr);
    }

    // The instructions of the last run: the "summary:" or "totals:" line of its profile.
    long long instructions() const
    {
        std::ifstream in(outFile);
        std::string line;
        long long total = -1;
        while (std::getline(in, line)) {
            for (const std::string_view key : {"summary: ", "totals: "}) {
                if (line.rfind(key, 0) == 0) {
                    total = std::stoll(line.substr(key.size()));
                }
            }
        }
        if (total < 0) {
            std::fprintf(stderr, "no instruction count in %s\n", outFile.c_str());
            std::exit(1);
        }
        return total;
    }
};

void awaitTitle(PseudoTerminal& terminal)
{
    terminal.readUntil("continue...");
    terminal.readUntilQuiet(quiet);
}

// The scripted run with `characters` typed at the first question.
long long scriptedRun(Callgrind& callgrind, const char* qzm, int characters)
{
    PseudoTerminal terminal = callgrind.start(qzm, characters == 0 ? "unechoed" : "whole");
    awaitTitle(terminal);
    terminal.type("x");
    terminal.readUntil("\x1b[?25h");
    terminal.readUntilQuiet(quiet);
    static constexpr std::string_view letters = "saratogabelmontkeenelandaqueductpimlico";
    for (int typed = 0; typed < characters; ++typed) {
        const std::size_t before = terminal.received.size();
        terminal.type(letters.substr(static_cast<std::size_t>(typed) % letters.size(), 1));
        while (terminal.received.size() == before) {
            terminal.readUntilQuiet(Milliseconds{20});
        }
        terminal.readUntilQuiet(Milliseconds{20});
    }
    terminal.type("\x03");
    terminal.readUntil("system");
    terminal.type("x");
    terminal.peakKibibytes();
    return callgrind.instructions();
}

long long toTheTitle(Callgrind& callgrind, const char* qzm)
{
    PseudoTerminal terminal = callgrind.start(qzm, "title");
    awaitTitle(terminal);
    terminal.signal(SIGTERM);
    terminal.peakKibibytes();
    return callgrind.instructions();
}

long long helloWorld(Callgrind& callgrind, const char* hello)
{
    PseudoTerminal terminal = callgrind.start(hello, "hello");
    terminal.readUntil("Hello, world");
    terminal.peakKibibytes();
    return callgrind.instructions();
}

std::string millions(long long instructions) { return measured(static_cast<double>(instructions) / 1e6, 2, "M"); }

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: qzm_instructions_bench VALGRIND QZM HELLO FOLDER\n");
        return 2;
    }
    Callgrind callgrind{argv[1], argv[4], {}};
    const long long whole = scriptedRun(callgrind, argv[2], echoed);
    const long long withoutEcho = scriptedRun(callgrind, argv[2], 0);
    const long long title = toTheTitle(callgrind, argv[2]);
    const long long hello = helloWorld(callgrind, argv[3]);
    const long long perEcho = (whole - withoutEcho) / echoed;
    printFigure("instructions, whole scripted run", millions(whole), "4.9 M at most (curses: 4.86 M)",
                whole <= 4'900'000);
    printFigure("instructions per echoed character", std::to_string(perEcho / 1000) + " k",
                "20 k at most (curses: about 26 k)", perEcho <= 20'000);
    printFigure("instructions to the title screen", millions(title),
                "under hello world's: " + millions(hello), title < hello);
    return 0;
}
