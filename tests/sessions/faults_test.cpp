// Faults of the file system in the middle of a whole run: between the file name question and the
// write, the directory named goes away, the working directory goes away, the directory becomes a file
// or the name becomes a directory. The save fails with its message, no file is left anywhere, an
// earlier file stays as it was, and the dialogue goes on to its end.

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "driver/dialogue_driver.hpp"
#include "testing/expectations.hpp"
#include "testing/files.hpp"
#include "testing/screen_text.hpp"
#include "testing/session.hpp"
#include "tests/sessions/race_report_reading.hpp"

namespace qzm::sessions {
namespace {

namespace fs = std::filesystem;
using test::FileSizeLimit;
using test::ScratchDirectory;

// One horse passed on without qualifying, one race at 6 furlongs worth 19 points, High early speed.
RaceSeen scriptedRace(std::int16_t raceNumber)
{
    HorseSeen horse;
    horse.name = "LUCKY STAR";
    horse.passes = {19};
    horse.earlySpeedPoints = 6;
    return RaceSeen{"SARATOGA", "Aug. 1", raceNumber, {horse}, 1};
}

void scriptRaceUpToTheSave(HeadlessBackend& keys, std::int16_t raceNumber)
{
    test::typeAnswers(keys, {std::to_string(raceNumber), "4", "Lucky Star", "n", "n", "4", "46.0", "70.1", "2", "1.5"});
    keys.idle();
    // no other past race, early speed High, no other horse
    test::typeAnswers(keys, {"n", "y", test::anyKey, "n"});
    keys.idle();
    keys.idle();
    test::typeAnswers(keys, {"n", "y"});  // no hard copy, save a file
}

struct SaveFault {
    const char* what;
    std::function<void()> before;  // in the working directory, before the run
    std::string name;              // typed at the file name question
    std::function<void()> atTheQuestion;
    std::string message;
};

// The file name question is on the screen when the fault strikes; the save then fails with its
// message, the save question comes again, and the run goes on to the closing screen.
void expectSaveFailsAndRunGoesOn(const SaveFault& fault)
{
    SCOPED_TRACE(fault.what);
    ScratchDirectory scratch;
    ASSERT_TRUE(scratch.made());
    fault.before();
    test::Session session;
    session.keys.type(" ");
    session.keys.answer("saratoga");
    session.keys.answer("Aug. 1");
    scriptRaceUpToTheSave(session.keys, 5);
    bool faultStruck = false;
    session.keys.whenWaiting([&](const Screen& screen) {
        EXPECT_NE(test::rowText(screen, screen.cursorRow).find("What file name do you want to use"),
                  std::string::npos);
        fault.atTheQuestion();
        faultStruck = true;
    });
    session.keys.answer(fault.name);
    std::string told;
    session.keys.whenWaiting([&](const Screen& screen) { told = test::rowText(screen, screen.cursorRow - 1); });
    session.keys.answer("n");  // no second try
    session.keys.answer("n");  // no other race

    EXPECT_EQ(session.run(runDialogue), 0);
    EXPECT_TRUE(faultStruck);
    EXPECT_EQ(told, "            " + fault.message);
    std::error_code ignored;
    for (const auto& entry : fs::recursive_directory_iterator(scratch.path(), ignored)) {
        EXPECT_FALSE(entry.is_regular_file() && entry.path().filename().string().find(".qzm") != std::string::npos)
            << "a save left " << entry.path();  // a results file, or the temporary file of one
    }
}

TEST(SaveFaults, TheDirectoryChangesBetweenTheQuestionAndTheWrite)
{
    const SaveFault faults[] = {
        {"the directory named goes away", [] { fs::create_directory("sub"); }, "sub/race",
         [] { fs::remove("sub"); }, "Path not found"},
        {"the directory named becomes a file", [] { fs::create_directory("sub"); }, "sub/race",
         [] {
             fs::remove("sub");
             std::ofstream("sub") << "now a file";
             fs::permissions("sub", fs::perms::owner_read);
         },
         "Path not found"},
        {"the name becomes a directory", [] {}, "race", [] { fs::create_directory("race.qzm"); },
         "Path/File access error"},
        {"the working directory goes away", [] { fs::create_directory("here"); fs::current_path("here"); }, "race",
         [] {
             fs::current_path("..");
             fs::remove("here");
             fs::create_directory("here-gone");  // a working directory that no longer exists
             fs::current_path("here-gone");
             fs::remove(fs::current_path());
         },
         "Path not found"},
        {"a directory in the path is a file", [] { std::ofstream("plain") << "x"; }, "plain/race", [] {},
         "Path not found"},
    };
    for (const SaveFault& fault : faults) {
        expectSaveFailsAndRunGoesOn(fault);
    }
}

// The first race is saved; the disk fills up while the second is saved under the same name: the
// first race's file is still there, whole, and the run goes on.
TEST(SaveFaults, AFullDiskKeepsTheFileSavedBefore)
{
    ScratchDirectory scratch;
    ASSERT_TRUE(scratch.made());
    test::Session session;
    session.keys.type(" ");
    session.keys.answer("saratoga");
    session.keys.answer("Aug. 1");
    scriptRaceUpToTheSave(session.keys, 5);
    session.keys.answer("race");
    session.keys.answer("y");  // another race
    scriptRaceUpToTheSave(session.keys, 6);
    std::optional<FileSizeLimit> limit;
    session.keys.whenWaiting([&](const Screen&) { limit.emplace(100); });
    session.keys.answer("race");
    std::string told;
    session.keys.whenWaiting([&](const Screen& screen) {
        limit.reset();
        told = test::rowText(screen, screen.cursorRow - 1);
    });
    session.keys.answer("n");
    session.keys.answer("n");

    EXPECT_EQ(session.run(runDialogue), 0);
    EXPECT_EQ(told, "            Disk full");
    EXPECT_EQ(scratch.entries(), std::set<std::string>{"race.qzm"});
    const std::string saved = test::readWholeFile(scratch.path() / "race.qzm");
    const ReportRead report = readRaceReport(saved, ReportMedium::ResultsFile);
    EXPECT_TRUE(differences(report, scriptedRace(5), ReportMedium::ResultsFile).empty()) << saved;
}

}  // namespace
}  // namespace qzm::sessions
