// qzm: the handicapping dialogue on the user's terminal.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "console/console.hpp"
#include "console/presenting.hpp"
#include "driver/answer_file.hpp"
#include "driver/arguments.hpp"
#include "driver/data_answers.hpp"
#include "driver/dialogue_driver.hpp"
#include "pp/model.hpp"
#include "pp/read_card.hpp"
#include "report/csv_file.hpp"
#include "report/lp_printer.hpp"
#include "system/file_identity.hpp"
#include "system/standard_descriptors.hpp"
#include "terminal/environment.hpp"
#include "terminal/plain_terminal.hpp"
#include "terminal/terminal.hpp"

namespace {

// The answer to --help or --version. A write that fails (standard output closed, a full disk) is an
// error, told on standard error where that is open.
int answer(std::string_view text)
{
    if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0) {
        return 0;
    }
    std::fprintf(stderr, "qzm: write error: %s\n", std::strerror(errno));
    return 1;
}

// Where the screen is drawn: on standard output when it is a terminal. When only standard input is
// one (qzm | cat, qzm > log), on the controlling terminal, as full-screen programs that are piped
// do. When neither is (prepared answers in a batch run), standard output is given, and nothing is
// drawn on it. Nothing: a keyboard with no terminal to draw on.
std::optional<int> screenDescriptor()
{
    if (::isatty(STDOUT_FILENO) == 1 || ::isatty(STDIN_FILENO) != 1) {
        return STDOUT_FILENO;
    }
    const int controlling = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (controlling < 0) {
        return std::nullopt;
    }
    return controlling;
}

// The one backend of the run, keys from standard input: the plain dialogue's lines, or the full screen.
std::unique_ptr<qzm::Backend> terminalBackend(bool plain, int screenFd, const qzm::TerminalEnvironment& environment)
{
    if (plain) {
        return std::make_unique<qzm::PlainTerminal>(STDIN_FILENO, screenFd, environment.charset);
    }
    return std::make_unique<qzm::Terminal>(STDIN_FILENO, screenFd, environment.charset, environment.colour);
}

// The files of the run: opened before the screen is touched, so that a refusal leaves the terminal
// be, and after the standard descriptors, so that none of them is taken for a file. The CSV file
// comes before the record, whose opening empties it: the one file named twice is refused before
// either is changed; the past-performance file, read already, is neither. Nothing when all are open,
// else the line for standard error.
std::optional<std::string> openRunFiles(const qzm::CommandLine& commandLine, qzm::AnswerFile& answerFile,
                                        qzm::CsvFile& csvFile)
{
    const std::optional<qzm::FileIdentity> data =
        commandLine.ppPath ? qzm::identityOfFile(*commandLine.ppPath) : std::nullopt;
    if (data && commandLine.recordPath && qzm::identityOfFile(*commandLine.recordPath) == data) {
        return "cannot record answers in '" + *commandLine.recordPath + "': it is the past-performance file";
    }
    // A FIFO with nobody at its other end: what qzm waits for, before the screen is taken.
    const auto waiting = [](const std::string& line) { std::fprintf(stderr, "qzm: %s\n", line.c_str()); };
    if (commandLine.answersPath) {
        if (std::optional<std::string> refusal = answerFile.replayFrom(*commandLine.answersPath, waiting)) {
            return refusal;
        }
    }
    if (commandLine.csvPath) {
        if (std::optional<std::string> refusal = csvFile.openFor(*commandLine.csvPath, waiting)) {
            return refusal;
        }
        if (csvFile.identity() && std::ranges::count(answerFile.files(), *csvFile.identity()) != 0) {
            return csvFile.refuse("it is the file being replayed");
        }
        if (data && csvFile.identity() == data) {
            return csvFile.refuse("it is the past-performance file");
        }
        if (commandLine.recordPath && qzm::identityOfFile(*commandLine.recordPath) == csvFile.identity()) {
            return csvFile.refuse("it is the record of the answers");
        }
    }
    if (commandLine.recordPath) {
        if (std::optional<std::string> refusal = answerFile.recordTo(*commandLine.recordPath, waiting)) {
            csvFile.withdraw();
            return refusal;
        }
    }
    if (csvFile.isOpen()) {
        // Later waits are on the screen; on standard error as well where that is not the screen.
        if (::isatty(STDERR_FILENO) != 1) {
            csvFile.tellWaitsTo(waiting);
        }
    }
    return std::nullopt;
}

// The files the run holds, open or read: the answers replayed and their record, the CSV file, the
// past-performance file.
std::vector<qzm::HeldFile> heldFiles(const qzm::CommandLine& commandLine, const qzm::AnswerFile& answerFile,
                                     const qzm::CsvFile& csvFile)
{
    const std::vector<qzm::FileIdentity> answers = answerFile.files();
    std::vector<qzm::HeldFile> files(answers.begin(), answers.end());
    if (csvFile.isOpen()) {
        files.emplace_back(csvFile.path());
    }
    if (commandLine.ppPath) {
        if (const std::optional<qzm::FileIdentity> data = qzm::identityOfFile(*commandLine.ppPath)) {
            files.push_back(*data);
        }
    }
    return files;
}

}  // namespace

int main(int argc, char** argv)
{
    // The arguments are answered before anything else is set up.
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const qzm::ParsedCommandLine parsed = qzm::parseCommandLine(arguments);
    if (!parsed.misuse.empty()) {
        std::fprintf(stderr, "qzm: %s (see qzm --help)\n", parsed.misuse.c_str());
        return 2;
    }
    if (parsed.commandLine.help) {
        return answer(qzm::helpText());
    }
    if (parsed.commandLine.version) {
        return answer("qzm " QZM_VERSION "\n");
    }
    qzm::openClosedStandardDescriptors();
    const qzm::CommandLine& commandLine = parsed.commandLine;
    // The past-performance file is read whole before any other file is opened: a line that is not of
    // its layout refuses the run with nothing written.
    qzm::pp::Card card;
    std::optional<qzm::DataRun> dataRun;
    if (commandLine.ppPath) {
        if (const std::optional<qzm::pp::ReadError> error = qzm::pp::readCardFile(*commandLine.ppPath, card)) {
            std::fprintf(stderr, "qzm: %s: %s\n", commandLine.ppPath->c_str(), error->text().c_str());
            return 2;
        }
        dataRun = qzm::planDataRun(card, commandLine.race);
        if (dataRun->races.empty()) {
            for (const std::string& line : dataRun->leftOut) {
                std::fprintf(stderr, "qzm: %s\n", line.c_str());
            }
            const std::string which = commandLine.race ? "race " + std::to_string(*commandLine.race) : "race";
            std::fprintf(stderr, "qzm: %s: no %s to rate\n", commandLine.ppPath->c_str(), which.c_str());
            return 2;
        }
    }
    qzm::AnswerFile answerFile;
    qzm::CsvFile csvFile;
    if (const std::optional<std::string> refusal = openRunFiles(commandLine, answerFile, csvFile)) {
        std::fprintf(stderr, "qzm: %s\n", refusal->c_str());
        return 2;
    }
    std::optional<qzm::DataAnswers> dataAnswers;
    std::vector<std::string> leftOut;
    if (dataRun) {
        leftOut = dataRun->leftOut;
        dataAnswers.emplace(std::move(*dataRun), qzm::DataRunChoices{commandLine.ppRaces, commandLine.askUser},
                            &answerFile);
    }
    // A results file beyond the file size limit fails as "Disk full" instead of ending qzm.
    std::signal(SIGXFSZ, SIG_IGN);

    const qzm::TerminalEnvironment environment = qzm::terminalEnvironment();
    // The plain dialogue goes to standard output, whatever it is.
    const std::optional<int> screenFd = commandLine.plain ? std::optional<int>(STDOUT_FILENO) : screenDescriptor();
    if (!screenFd) {
        std::fprintf(stderr, "qzm: standard output is not a terminal, and there is no terminal to draw on\n");
        csvFile.withdraw();
        return 2;
    }
    // A terminal that cannot place the cursor is given the dialogue as lines.
    const bool plain = commandLine.plain || (!environment.placesCursor && ::isatty(*screenFd) == 1);
    // The lines show the dialogue wherever they go; the screen only where it is drawn.
    const bool dialogueShown = plain || ::isatty(*screenFd) == 1;
    const std::unique_ptr<qzm::Backend> backend = terminalBackend(plain, *screenFd, environment);
    qzm::LpPrinter printer([&](std::chrono::milliseconds time) { return backend->passTime(time); });
    qzm::Console console(*backend);
    console.printerDevice = &printer;
    console.charset = environment.charset;
    console.answerSource = dataAnswers ? static_cast<qzm::AnswerSource*>(&*dataAnswers) : &answerFile;
    console.heldFiles = heldFiles(commandLine, answerFile, csvFile);

    qzm::RunEnded ending{0, ""};
    try {
        if (csvFile.isOpen()) {
            qzm::runDialogueAddingTo(console, csvFile);
        } else {
            qzm::runDialogue(console);
        }
        qzm::present(console);
    } catch (const qzm::RunEnded& ended) {
        ending = ended;
    }
    qzm::finish(console, ending.exitStatus == 0 ? qzm::Ending::Completed : qzm::Ending::CutShort);
    if (const std::optional<std::string>& stopped = answerFile.replayStopped(); stopped && !dialogueShown) {
        std::fprintf(stderr, "qzm: %s\n", stopped->c_str());
    }
    for (const std::string& line : leftOut) {
        std::fprintf(stderr, "qzm: %s\n", line.c_str());  // the races and horses of the file not rated
    }
    if (!ending.reason.empty()) {
        std::fprintf(stderr, "qzm: %s\n", ending.reason.c_str());
    }
    answerFile.finishRecord();
    if (const std::optional<std::string>& failure = answerFile.recordFailure()) {
        std::fprintf(stderr, "qzm: %s\n", failure->c_str());
    }
    for (const std::string& line : csvFile.endLines()) {
        std::fprintf(stderr, "qzm: %s\n", line.c_str());
    }
    if (const std::optional<int> unused = answerFile.firstUnusedLine(); unused && ending.exitStatus == 0) {
        std::fprintf(stderr, "qzm: the run ended before the answers from line %d of '%s'\n", *unused,
                     commandLine.answersPath->c_str());
    }
    return ending.exitStatus;
}
