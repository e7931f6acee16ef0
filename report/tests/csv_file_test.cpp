#include "report/csv_file.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "report/csv_results.hpp"
#include "report/csv_rows.hpp"
#include "report/hard_copy.hpp"
#include "report/tests/report_fixtures.hpp"
#include "system/append_whole.hpp"
#include "system/file_identity.hpp"
#include "testing/append_calls.hpp"

namespace qzm {
namespace {

using test::currentDirectoryEntries;
using test::FileSizeLimit;
using test::numberedRace;
using test::readWholeFile;
using test::runningAsRoot;
using test::ScratchDirectory;
using test::Session;
using test::setUpDialogueViewport;
using test::viewportIs;
using test::writeWholeFile;

TEST(CsvFile, RacesGoOnLinesOfTheirOwnAfterWhatTheFileHeldAndTheHeaderOnlyIntoAnEmptyOne)
{
    struct Case {
        const char* earlier;
        std::string before;  // what the races follow
    };
    for (const Case& c : {Case{"", csvHeader()}, Case{"Track,Date\r\nT,D\r\n", "Track,Date\r\nT,D\r\n"},
                          Case{"Track,Date\r\nT,D", "Track,Date\r\nT,D\r\n"},
                          Case{"Track,Date\r\nT,D\r", "Track,Date\r\nT,D\r\n"}}) {
        ScratchDirectory directory;
        writeWholeFile("season.csv", c.earlier);
        CsvFile file;
        ASSERT_EQ(file.openFor("season.csv"), std::nullopt);
        EXPECT_EQ(file.appendRace(numberedRace(2, 5), "Race 1").notAdded, std::nullopt);
        EXPECT_EQ(file.appendRace(numberedRace(1, 6), "Race 2").notAdded, std::nullopt);
        EXPECT_EQ(readWholeFile("season.csv"),
                  c.before + csvRaceRows(numberedRace(2, 5)) + csvRaceRows(numberedRace(1, 6)));
        EXPECT_TRUE(file.endLines().empty());
    }
}

TEST(CsvFile, FilesThatCannotTakeRacesWholeAreRefusedAndLeftAsTheyWere)
{
    struct Case {
        const char* path;
        const char* why;
    };
    ScratchDirectory directory;
    std::filesystem::create_directory("folder");
    ASSERT_EQ(mkfifo("pipe", 0666), 0);
    writeWholeFile("read-only.csv", "kept\r\n");
    ASSERT_EQ(chmod("read-only.csv", 0444), 0);
    const std::set<std::string> before = currentDirectoryEntries();
    for (const Case& c : {Case{"folder", "Is a directory"}, Case{"pipe", "not a plain file"},
                          Case{"/dev/null", "not a plain file"},
                          Case{"missing/season.csv", "No such file or directory"},
                          Case{"read-only.csv", runningAsRoot() ? nullptr : "Permission denied"}}) {
        if (c.why == nullptr) {
            continue;
        }
        CsvFile file;
        EXPECT_EQ(file.openFor(c.path), "cannot append the results to '" + std::string(c.path) + "': " + c.why);
        EXPECT_FALSE(file.isOpen());
    }
    EXPECT_EQ(currentDirectoryEntries(), before);
    EXPECT_EQ(readWholeFile("read-only.csv"), "kept\r\n");
}

TEST(CsvFile, WithdrawnRemovesOnlyAFileThatTheRunMade)
{
    ScratchDirectory directory;
    writeWholeFile("earlier.csv", "");
    CsvFile made;
    CsvFile earlier;
    ASSERT_EQ(made.openFor("new.csv"), std::nullopt);
    ASSERT_EQ(earlier.openFor("earlier.csv"), std::nullopt);
    EXPECT_EQ(made.refuse("it is the record of the answers"),
              "cannot append the results to 'new.csv': it is the record of the answers");
    earlier.withdraw();
    EXPECT_EQ(currentDirectoryEntries(), std::set<std::string>{"earlier.csv"});
}

// Appending through a link that another user put in a folder such as /tmp would add the races to a
// file of that user's choosing.
TEST(CsvFile, ALinkPlantedByAnotherUserInASharedFolderIsRefusedAndItsTargetKept)
{
    ScratchDirectory directory;
    writeWholeFile("secret", "kept");
    ASSERT_EQ(chmod("secret", 0600), 0);
    test::makeSharedFolder("shared");
    if (!test::makeLinkOwnedBy(std::filesystem::absolute("secret"), "shared/season.csv", test::anotherUser)) {
        GTEST_SKIP() << "only a superuser can plant a link as another user";
    }
    CsvFile file;
    EXPECT_EQ(file.openFor("shared/season.csv"), "cannot append the results to 'shared/season.csv': Permission denied");
    EXPECT_EQ(readWholeFile("secret"), "kept");
}

// A link of the user's own is followed, to a file yet to be made as well; withdrawn, the file made
// goes and the link stays.
TEST(CsvFile, ALinkOfTheUsersOwnLeadsToTheFileThatTheRunMakesAndWithdraws)
{
    ScratchDirectory directory;
    std::filesystem::create_directory("kept");
    std::filesystem::create_symlink("kept/season.csv", "season.csv");
    CsvFile file;
    ASSERT_EQ(file.openFor("season.csv"), std::nullopt);
    EXPECT_TRUE(std::filesystem::exists("kept/season.csv"));
    file.withdraw();
    EXPECT_FALSE(std::filesystem::exists("kept/season.csv"));
    EXPECT_TRUE(std::filesystem::is_symlink("season.csv"));
}

const std::string hardCopyQuestion = "            Do you want to print a hard copy of these results (y/n)?";

// After the table: a race the file cannot take is told in one line and left out whole; the races
// before it stay, and the dialogue goes on to its next question.
TEST(CsvFile, RaceThatCannotBeAddedIsToldOnTheScreenAndLeftOutWhole)
{
    struct Case {
        const char* path;
        std::string line;
    };
    for (const Case& c : {Case{"season.csv", "            Results not added to season.csv: File too large"},
                          Case{"a-folder-name-long-enough-to-leave-no-room/season.csv",
                               "            Results not added to the CSV file: File too large"}}) {
        ScratchDirectory directory;
        std::filesystem::create_directory("a-folder-name-long-enough-to-leave-no-room");
        CsvFile file;
        ASSERT_EQ(file.openFor(c.path), std::nullopt);
        Session session;
        session.keys.answer("n");
        ASSERT_EQ(session.run([&](Console& console) {
            setUpDialogueViewport(console.screen);
            console.place = "Race 1 of the card (No. 5)";
            addToCsvFile(console, file, numberedRace(1, 5));
            console.place = "Race 2 of the card (No. 6)";
            const FileSizeLimit limit(static_cast<rlim_t>(readWholeFile(c.path).size() + 20));
            addToCsvFile(console, file, numberedRace(3, 6));
            offerHardCopy(console, numberedRace(3, 6));
        }), 0);
        EXPECT_TRUE(viewportIs(session.console.screen, {c.line, hardCopyQuestion + " n"}));
        EXPECT_EQ(readWholeFile(c.path), csvHeader() + csvRaceRows(numberedRace(1, 5)));
        EXPECT_EQ(file.endLines(), std::vector<std::string>{"Race 2 of the card (No. 6) was not added to '" +
                                                            std::string(c.path) + "': File too large"});
    }
}

// An editor or a sync tool replaces the file (a copy renamed over it), or it is removed: each race
// goes to the file that the name names then, a new one with its header.
TEST(CsvFile, EachRaceGoesToTheFileThatTheNameNamesThen)
{
    ScratchDirectory directory;
    CsvFile file;
    ASSERT_EQ(file.openFor("season.csv"), std::nullopt);
    ASSERT_EQ(file.appendRace(numberedRace(1, 1), "Race 1").notAdded, std::nullopt);
    const std::string first = readWholeFile("season.csv");
    writeWholeFile("copy", first);
    ASSERT_EQ(std::rename("copy", "season.csv"), 0);
    ASSERT_EQ(file.appendRace(numberedRace(1, 2), "Race 2").notAdded, std::nullopt);
    EXPECT_EQ(readWholeFile("season.csv"), first + csvRaceRows(numberedRace(1, 2)));
    EXPECT_EQ(file.identity(), identityOfFile("season.csv"));
    ASSERT_EQ(std::remove("season.csv"), 0);
    ASSERT_EQ(file.appendRace(numberedRace(1, 3), "Race 3").notAdded, std::nullopt);
    EXPECT_EQ(readWholeFile("season.csv"), csvHeader() + csvRaceRows(numberedRace(1, 3)));
    // Where a directory has taken the name, the race is not added, and the next one goes on.
    ASSERT_EQ(std::remove("season.csv"), 0);
    std::filesystem::create_directory("season.csv");
    EXPECT_EQ(file.appendRace(numberedRace(1, 4), "Race 4").notAdded, "Is a directory");
    std::filesystem::remove("season.csv");
    EXPECT_EQ(file.appendRace(numberedRace(1, 5), "Race 5").notAdded, std::nullopt);
    EXPECT_EQ(file.endLines(), std::vector<std::string>{"Race 4 was not added to 'season.csv': Is a directory"});
}

TEST(CsvFile, RaceThatSigkillCutShortIsTakenBackWhenTheFileIsOpened)
{
    ScratchDirectory directory;
    const std::string earlier = csvHeader() + csvRaceRows(numberedRace(2, 1));
    std::string race;
    while (race.size() < 1500) {
        race += csvRaceRows(numberedRace(15, 2));
    }
    const std::size_t cut = 1024 - earlier.size();  // where the file reaches 1024 bytes
    writeWholeFile("season.csv", earlier + race.substr(0, cut));
    const std::string note = appendNoteFor(static_cast<long long>(earlier.size()), race);
    if (::setxattr("season.csv", "user.qzm.append", note.data(), note.size(), 0) != 0) {
        GTEST_SKIP() << "the file system here keeps no extended attributes";
    }
    CsvFile file;
    ASSERT_EQ(file.openFor("season.csv"), std::nullopt);
    EXPECT_EQ(readWholeFile("season.csv"), earlier);
}

// Another program's lock on the file: the wait is told on the screen, and to the teller of later
// waits, which lets the lock go.
TEST(CsvFile, WaitForAnotherProgramsLockIsToldAndTheRaceThenAdded)
{
    ScratchDirectory directory;
    CsvFile file;
    ASSERT_EQ(file.openFor("season.csv"), std::nullopt);
    int locked[2];
    int letGo[2];
    ASSERT_EQ(::pipe(locked), 0);
    ASSERT_EQ(::pipe(letGo), 0);
    const pid_t holder = fork();
    if (holder == 0) {
        const int fd = ::open("season.csv", O_RDONLY);
        ::flock(fd, LOCK_EX);
        (void)!::write(locked[1], "l", 1);
        char byte = 0;
        (void)!::read(letGo[0], &byte, 1);
        _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(::read(locked[0], &byte, 1), 1);
    std::vector<std::string> told;
    file.tellWaitsTo([&](const std::string& line) {
        told.push_back(line);
        (void)!::write(letGo[1], "g", 1);
    });
    Session session;
    ASSERT_EQ(session.run([&](Console& console) {
        setUpDialogueViewport(console.screen);
        addToCsvFile(console, file, numberedRace(1, 5));
    }), 0);
    ::close(letGo[1]);  // lets go also where the wait was never told
    waitpid(holder, nullptr, 0);
    EXPECT_TRUE(viewportIs(session.console.screen, {"            Waiting for another program to unlock season.csv"}));
    EXPECT_EQ(told, std::vector<std::string>{"waiting for another program to unlock 'season.csv'"});
    EXPECT_EQ(readWholeFile("season.csv"), csvHeader() + csvRaceRows(numberedRace(1, 5)));
    for (int fd : {locked[0], locked[1], letGo[0]}) {
        ::close(fd);
    }
}

// Where the file system keeps no extended attributes, a race cut short by a kill cannot be taken
// back: said once, on the screen and at the end, and the races are added all the same.
TEST(CsvFile, FileThatKeepsNoNotesIsToldOnce)
{
    ScratchDirectory directory;
    CsvFile file;
    ASSERT_EQ(file.openFor("season.csv"), std::nullopt);
    const test::AppendCallsReplaced replaced({appendCalls.sync, test::noNotes});
    Session session;
    ASSERT_EQ(session.run([&](Console& console) {
        setUpDialogueViewport(console.screen);
        addToCsvFile(console, file, numberedRace(1, 5));
        addToCsvFile(console, file, numberedRace(1, 6));
    }), 0);
    EXPECT_TRUE(
        viewportIs(session.console.screen, {"            A race cut short by a kill would stay in season.csv"}));
    EXPECT_EQ(file.endLines(), std::vector<std::string>{"'season.csv' keeps no notes of its appends: a race cut "
                                                        "short by a kill would stay in it"});
    EXPECT_EQ(readWholeFile("season.csv"),
              csvHeader() + csvRaceRows(numberedRace(1, 5)) + csvRaceRows(numberedRace(1, 6)));
}

}  // namespace
}  // namespace qzm
