// qzm: the handicapping dialogue on the user's terminal.
#include <array>
#include <csignal>
#include <cstdio>
#include <string>
#include <string_view>

#include <unistd.h>

#include "console/console.hpp"
#include "console/cp437.hpp"
#include "console/terminal/standard_descriptors.hpp"
#include "console/terminal/terminal.hpp"
#include "driver/dialogue_driver.hpp"
#include "report/lp_printer.hpp"

namespace {

// Answers --help and --version; any other argument is refused (exit status 2).
int answerArguments(std::string_view argument)
{
    if (argument == "--help") {
        std::puts("Usage: qzm\n"
                  "Handicaps the horses of a race from their past performances: answer the questions\n"
                  "on the screen. qzm takes no arguments; see qzm(1).");
        return 0;
    }
    if (argument == "--version") {
        std::puts("qzm 2.0");
        return 0;
    }
    std::fprintf(stderr, "qzm: no arguments are taken (see qzm --help)\n");
    return 2;
}

// The alternate screen goes with the terminal's modes, and the closing line with it: it is written
// again on the user's own screen, as the last rows with text of the closing screen.
void leaveClosingLines(const qzm::Screen& screen)
{
    int lastRow = 0;
    std::array<std::string, qzm::screenRows + 1> rows;  // 1-based
    for (int row = 1; row <= qzm::screenRows; ++row) {
        std::string bytes;
        for (int column = 1; column <= qzm::screenColumns; ++column) {
            bytes += static_cast<char>(screen.at(row, column).character);
        }
        bytes.erase(bytes.find_last_not_of(std::string_view(" \0", 2)) + 1);
        rows[static_cast<std::size_t>(row)] = qzm::cp437ToUtf8(bytes);
        if (!bytes.empty()) {
            lastRow = row;
        }
    }
    for (int row = 1; row <= lastRow; ++row) {
        std::printf("%s\n", rows[static_cast<std::size_t>(row)].c_str());
    }
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1) {
        return answerArguments(argv[1]);
    }
    qzm::openClosedStandardDescriptors();
    // A results file beyond the file size limit fails as "Disk full" instead of ending qzm.
    std::signal(SIGXFSZ, SIG_IGN);

    qzm::Terminal terminal(STDIN_FILENO, STDOUT_FILENO);
    qzm::LpPrinter printer;
    qzm::Console console(terminal);
    console.printerDevice = &printer;

    qzm::RunEnded ending{0, ""};
    try {
        qzm::runDialogue(console);
        terminal.present(console.screen);
    } catch (const qzm::RunEnded& ended) {
        ending = ended;
    }
    terminal.restore();
    if (ending.exitStatus == 0 && ::isatty(STDOUT_FILENO) == 1) {
        leaveClosingLines(console.screen);
    }
    if (!ending.reason.empty()) {
        std::fprintf(stderr, "qzm: %s\n", ending.reason.c_str());
    }
    return ending.exitStatus;
}
