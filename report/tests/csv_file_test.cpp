#include "report/csv_file.hpp"

#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "report/csv_results.hpp"
#include "report/csv_rows.hpp"
#include "report/hard_copy.hpp"
#include "report/tests/report_fixtures.hpp"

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
    for (const char* earlier : {"", "Track,Date\r\nT,D\r\n", "Track,Date\r\nT,D"}) {
        ScratchDirectory directory;
        writeWholeFile("season.csv", earlier);
        CsvFile file;
        ASSERT_EQ(file.openFor("season.csv"), std::nullopt);
        EXPECT_EQ(file.appendRace(numberedRace(2, 5), "Race 1"), std::nullopt);
        EXPECT_EQ(file.appendRace(numberedRace(1, 6), "Race 2"), std::nullopt);
        const std::string before = earlier;
        const std::string header = before.empty() ? csvHeader() : before.ends_with('\n') ? before : before + "\r\n";
        EXPECT_EQ(readWholeFile("season.csv"),
                  header + csvRaceRows(numberedRace(2, 5)) + csvRaceRows(numberedRace(1, 6)));
        EXPECT_TRUE(file.failures().empty());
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
        EXPECT_EQ(file.failures(), std::vector<std::string>{"Race 2 of the card (No. 6) was not added to '" +
                                                            std::string(c.path) + "': File too large"});
    }
}

}  // namespace
}  // namespace qzm
