// Whole random sessions on the headless console: whatever the user types, the dialogue keeps its
// limits, keeps the frame, saves whole files that read back to the race, breaks only at an answer
// (a Ctrl+C typed at it, or at the pause before it), and ends when the keys do.
// QZM_SESSIONS sets how many sessions run (scripts/soak runs many), QZM_SESSION_SEED the first seed.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "driver/dialogue_driver.hpp"
#include "testing/expectations.hpp"
#include "testing/files.hpp"
#include "testing/screen_text.hpp"
#include "tests/sessions/race_report_reading.hpp"
#include "tests/sessions/random_user.hpp"

namespace qzm::sessions {
namespace {

using test::ScratchDirectory;

long fromEnvironment(const char* name, long otherwise)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::strtol(value, nullptr, 10) : otherwise;
}

struct Totals {
    long sessions = 0;
    long answers = 0;
    long answersTypedAhead = 0;
    long hardCopies = 0;
    long files = 0;
    long horseLimits = 0;  // sessions in which a 16th horse was refused
    long passLimits = 0;   // and a 16th pass
    long ended[3] = {};  // by the closing screen, by the keys running out, by a break
};

// The printer of a session: mostly one that works, sometimes one that fails, now and then none.
void choosePrinter(test::HeadlessSession& session, std::mt19937& random)
{
    const int roll = std::uniform_int_distribution<int>(0, 99)(random);
    if (roll < 5) {
        session.console.printerDevice = nullptr;
    } else if (roll < 20) {
        const PrinterError failures[] = {PrinterError::DeviceTimeout, PrinterError::OutOfPaper, PrinterError::DeviceFault,
                                        PrinterError::DeviceIoError};
        session.printer.failure = failures[roll % 4];
    }
}

void runRandomSession(std::uint32_t seed, Totals& totals)
{
    SCOPED_TRACE("session seed " + std::to_string(seed) + " (alone: QZM_SESSION_SEED=" + std::to_string(seed) +
                 " QZM_SESSIONS=1)");
    ScratchDirectory directory;
    ASSERT_TRUE(directory.made());
    // A random user looks at the screen after its last keys, which a run that ends first never shows it.
    test::HeadlessSession session;
    std::mt19937 setup(seed * 2654435761u);
    choosePrinter(session, setup);
    RandomUser user(session.keys, seed);
    user.begin();

    const int status = session.run(runDialogue);

    for (const std::string& problem : user.problems()) ADD_FAILURE() << problem;
    EXPECT_TRUE(user.frameSeen());
    if (user.brokeAnAnswer()) {
        EXPECT_EQ(status, 1);
        EXPECT_EQ(session.endReason, "") << "the Ctrl+C for an answer did not break the run";
        ++totals.ended[2];
    } else if (status == 0) {
        EXPECT_TRUE(user.declinedAnotherRace()) << "the run ended without a no to another race";
        EXPECT_NE(test::rowText(session.console.screen, 4).find("Thanks for using the Quellorandex"),
                  std::string::npos);
        ++totals.ended[0];
    } else {
        EXPECT_EQ(session.endReason, "input ended") << "a break without a Ctrl+C for an answer";
        EXPECT_FALSE(user.declinedAnotherRace()) << "the run went on after a no to another race";
        EXPECT_TRUE(session.keys.scriptFinished());
        ++totals.ended[1];
    }

    const std::vector<std::string>& jobs = session.printer.jobs();
    const std::vector<RaceSeen>& hardCopies = user.hardCopiesAskedFor();
    if (session.console.printerDevice == nullptr) {
        EXPECT_TRUE(jobs.empty());
    } else if (jobs.size() != hardCopies.size()) {
        ADD_FAILURE() << jobs.size() << " hard copies printed, " << hardCopies.size() << " asked for";
    } else {
        for (std::size_t i = 0; i < jobs.size(); ++i) {
            for (const std::string& difference :
                 differences(readRaceReport(jobs[i], ReportMedium::Paper), hardCopies[i], ReportMedium::Paper)) {
                ADD_FAILURE() << "hard copy " << i + 1 << ": " << difference;
            }
        }
    }

    // Only the files saved are there, each whole, each the report of the race last saved under it.
    std::set<std::string> expectedNames;
    for (const auto& [name, race] : user.filesSaved()) expectedNames.insert(name);
    EXPECT_EQ(directory.entries(), expectedNames);
    for (const auto& [name, race] : user.filesSaved()) {
        const std::string bytes = test::readWholeFile(directory.path() / name);
        for (const std::string& difference :
             differences(readRaceReport(bytes, ReportMedium::ResultsFile), race, ReportMedium::ResultsFile)) {
            ADD_FAILURE() << "file " << name << ": " << difference;
        }
    }

    ++totals.sessions;
    totals.horseLimits += user.horseLimitSeen() ? 1 : 0;
    totals.passLimits += user.passLimitSeen() ? 1 : 0;
    totals.answers += user.questionsAnswered();
    totals.answersTypedAhead += user.answersTypedAhead();
    totals.hardCopies += static_cast<long>(jobs.size());
    totals.files += static_cast<long>(expectedNames.size());
}

TEST(RandomSessions, KeepTheLimitsTheFrameAndEveryFile)
{
    const long count = fromEnvironment("QZM_SESSIONS", 250);
    const auto firstSeed = static_cast<std::uint32_t>(fromEnvironment("QZM_SESSION_SEED", 1));
    Totals totals;
    for (long i = 0; i < count && !HasFailure(); ++i) {
        runRandomSession(firstSeed + static_cast<std::uint32_t>(i), totals);
    }
    std::printf("%ld random sessions from seed %u: %ld answers (%ld typed ahead), %ld hard copies, %ld files; "
                "ended by the closing screen %ld, by the keys running out %ld, by a break %ld; the horse limit "
                "met in %ld, the race limit in %ld\n",
                totals.sessions, firstSeed, totals.answers, totals.answersTypedAhead, totals.hardCopies, totals.files,
                totals.ended[0], totals.ended[1], totals.ended[2], totals.horseLimits, totals.passLimits);
}

}  // namespace
}  // namespace qzm::sessions
