#include "report/lp_printer.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "report/hard_copy.hpp"
#include "report/results_file_offer.hpp"
#include "report/tests/report_fixtures.hpp"

namespace qzm {
namespace {

using test::readWholeFile;
using test::numberedRace;
using test::ChannelKind;
using test::reportOn;
using test::ScratchDirectory;
using test::Session;
using test::setUpDialogueViewport;
using test::viewportIs;
using test::writeWholeFile;

// A scratch directory with a bin folder first on PATH, where a test puts its own `lp`.
class FakeSpooler {
public:
    explicit FakeSpooler(bool keepSystemPath = true)
    {
        const char* path = std::getenv("PATH");
        hadPath_ = path != nullptr;
        previousPath_ = hadPath_ ? path : "";
        std::filesystem::create_directory(bin());
        const std::string ours = bin().string();
        setenv("PATH", keepSystemPath && hadPath_ ? (ours + ":" + previousPath_).c_str() : ours.c_str(), 1);
    }
    ~FakeSpooler()
    {
        if (hadPath_) {
            setenv("PATH", previousPath_.c_str(), 1);
        } else {
            unsetenv("PATH");
        }
    }
    FakeSpooler(const FakeSpooler&) = delete;
    FakeSpooler& operator=(const FakeSpooler&) = delete;

    // An `lp` that runs `body` as a shell script.
    void installLp(const std::string& body)
    {
        const std::string lp = (bin() / "lp").string();
        writeWholeFile(lp, "#!/bin/sh\n" + body + "\n");
        chmod(lp.c_str(), 0755);
    }
    std::filesystem::path printed() const { return directory_.path() / "printed"; }

private:
    std::filesystem::path bin() const { return directory_.path() / "bin"; }

    ScratchDirectory directory_;
    bool hadPath_ = false;
    std::string previousPath_;
};

TEST(LpPrinter, HardCopyGetsTheBytesOfTheResultsFile)
{
    FakeSpooler spooler;
    spooler.installLp("cat >> '" + spooler.printed().string() + "'");
    LpPrinter printer;
    Session session;
    session.console.printerDevice = &printer;
    for (const char* answer : {"y", "y", "race5", "y"}) {
        session.keys.answer(answer);
    }
    ASSERT_EQ(session.run([](Console& console) {
        setUpDialogueViewport(console.screen);
        offerHardCopy(console, numberedRace(7, 5));
        offerResultsFile(console, numberedRace(7, 5));
        offerHardCopy(console, numberedRace(2, 6));
    }), 0);

    const std::string report5 = readWholeFile("race5.qzm");
    EXPECT_EQ(report5, reportOn(ChannelKind::ResultsFile, numberedRace(7, 5)));
    EXPECT_EQ(readWholeFile(spooler.printed()), report5 + reportOn(ChannelKind::Printer, numberedRace(2, 6)))
        << "one whole job per hard copy";
}

// The spooler's failures cost the hard copy only: the message, then the save question.
TEST(LpPrinter, FailuresAreToldAndTheDialogueGoesOn)
{
    struct Case {
        const char* what;
        const char* lp;  // the script, or none on PATH at all
        const char* message;
        std::string said = "";  // the line under the message: what lp said of it
    };
    const std::string longLine = "lp: " + std::string(100, 'x');
    const std::string saysALongLine = "echo " + longLine + " >&2; exit 1";
    const Case cases[] = {
        {"lp fails", "cat > /dev/null; exit 1", "Device I/O error"},
        {"lp fails and says why",
         "cat > /dev/null; printf 'lp: Error - no default destination available.\\r\\nsecond\\n' >&2; exit 1",
         "Device I/O error", "lp: Error - no default destination available."},
        {"lp says more than a row holds", saysALongLine.c_str(), "Device I/O error",
         longLine.substr(0, 68)},
        {"lp says why in UTF-8, and with no line end", "printf 'lp: caf\\303\\251 \\342\\202\\254' >&2; exit 1",
         "Device I/O error", "lp: caf\xC3\xA9"},
        {"lp says something and succeeds", "cat > /dev/null; echo 'lp: warning' >&2", ""},
        {"lp is killed", "cat > /dev/null; kill -9 $$", "Device I/O error"},
        {"no lp", nullptr, "Device unavailable"},
        {"the exit status of a spawn that could not start lp", "cat > /dev/null; exit 127",
         "Device unavailable"},
    };
    for (const Case& c : cases) {
        FakeSpooler spooler(c.lp != nullptr);
        if (c.lp != nullptr) {
            spooler.installLp(c.lp);
        }
        LpPrinter printer;
        Session session;
        session.console.printerDevice = &printer;
        session.keys.answer("y");
        session.keys.answer("n");
        ASSERT_EQ(session.run([](Console& console) {
            setUpDialogueViewport(console.screen);
            offerHardCopy(console, numberedRace(1));
            offerResultsFile(console, numberedRace(1));
        }), 0) << c.what;
        std::vector<std::string> rows = {"            Do you want to print a hard copy of these results (y/n)? y"};
        for (const std::string& told : {std::string(c.message), c.said}) {
            if (!told.empty()) rows.push_back("            " + told);
        }
        rows.push_back("            Do you want to save a file with these results (y/n)? n");
        EXPECT_TRUE(viewportIs(session.console.screen, rows)) << c.what;
    }
}

TEST(LpPrinter, SpoolerThatStopsReadingIsAnErrorNotTheEnd)
{
    FakeSpooler spooler;
    spooler.installLp("exit 0");
    struct sigaction before {};
    sigaction(SIGPIPE, nullptr, &before);

    EXPECT_EQ(spoolToLp(std::string(1 << 20, 'x')), PrinterError::DeviceIoError);  // more than a pipe holds

    struct sigaction after {};
    sigaction(SIGPIPE, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler) << "SIGPIPE is handled as before the job";
}

// A spooler that never finishes (a print server that does not answer) is a printer that does not take
// the job: it is stopped, with all it started, and the hard copy fails instead of the run hanging. So
// it is at once when the run is ending (the terminal hung up) while it waits.
TEST(LpPrinter, SpoolerThatNeverFinishesIsATimeout)
{
    enum class Ending { TimeLimit, RunEnds };
    for (const Ending ending : {Ending::TimeLimit, Ending::RunEnds}) {
        SCOPED_TRACE(ending == Ending::TimeLimit ? "the time limit" : "the run ends");
        FakeSpooler spooler;
        const std::string started = (spooler.printed().parent_path() / "started").string();
        spooler.installLp("cat > /dev/null; sleep 30 & echo $! > '" + started + ".new'; mv '" + started + ".new' '" +
                          started + "'; wait");
        const PassTime endingRun = [&](std::chrono::milliseconds time) {
            return sleepFor(time) && !std::filesystem::exists(started);
        };
        const auto before = std::chrono::steady_clock::now();

        EXPECT_EQ(ending == Ending::TimeLimit ? spoolToLp("a job\r\n", std::chrono::milliseconds(300))
                                              : spoolToLp("a job\r\n", lpTimeLimit, nullptr, endingRun),
                  PrinterError::DeviceTimeout);

        EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(10));
        const std::string sleeper = std::to_string(std::stol(readWholeFile(started)));
        // Running, or stopped but not yet reaped by whoever inherited it.
        const auto running = [&] {
            const std::string stat = readWholeFile("/proc/" + sleeper + "/stat");
            const auto state = stat.rfind(") ");
            return state != std::string::npos && stat[state + 2] != 'Z';
        };
        for (int i = 0; i < 100 && running(); ++i) {
            usleep(10000);  // SIGKILL takes a moment to land on what the spooler started
        }
        EXPECT_FALSE(running()) << "what the spooler started is stopped too";
    }
}

// The spooler's own messages would land on the screen the dialogue is drawn on.
TEST(LpPrinter, SpoolerMessagesStayOffTheTerminal)
{
    FakeSpooler spooler;
    spooler.installLp("cat > /dev/null; echo 'request id is lp-1'; echo 'lp: warning' >&2");
    const std::string captured = (spooler.printed().parent_path() / "terminal").string();
    const int terminal = open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(terminal, 0);
    const int savedOut = dup(STDOUT_FILENO);
    const int savedErr = dup(STDERR_FILENO);
    dup2(terminal, STDOUT_FILENO);
    dup2(terminal, STDERR_FILENO);

    const PrinterError error = spoolToLp("a job\r\n");

    dup2(savedOut, STDOUT_FILENO);
    dup2(savedErr, STDERR_FILENO);
    close(savedOut);
    close(savedErr);
    close(terminal);
    EXPECT_EQ(error, PrinterError::None);
    EXPECT_EQ(readWholeFile(captured), "");
}

}  // namespace
}  // namespace qzm
