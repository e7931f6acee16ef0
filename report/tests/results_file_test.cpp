/*
 * Drives offerResultsFile through a scripted console and checks both what the screen shows and
 * what lands on the disk. The answers are queued first, then offerFiles runs the dialogue once per
 * card and takes them in order, so a test must queue as many as the dialogue will ask for. A
 * ScratchDirectory is made before anything is saved, because a name without a path goes to the
 * current directory, which is also where the checks look.
 */
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "report/results_file_offer.hpp"
#include "report/tests/report_fixtures.hpp"

namespace qzm {
namespace {

using test::currentDirectoryEntries;
using test::readWholeFile;
using test::FileSizeLimit;
using test::numberedRace;
using test::ChannelKind;
using test::reportOn;
using test::runningAsRoot;
using test::ScratchDirectory;
using test::Session;
using test::setUpDialogueViewport;
using test::viewportIs;
using test::writeWholeFile;

// The screen is compared by whole lines, so the twelve leading blanks belong to the text; the
// blank between question and answer is left for the tests to add.
const std::string saveQuestion = "            Do you want to save a file with these results (y/n)?";
const std::string nameQuestion = "            What file name do you want to use (max. 8 characters)?";

// The expected bytes come from the report writer itself, sent to memory, so these tests check the
// saving and not the report's layout.
std::string fileReport(const RaceCard& card)
{
    return reportOn(ChannelKind::ResultsFile, card);
}

// Runs offerResultsFile once per card given, on the keys scripted.
void offerFiles(Session& session, const std::vector<RaceCard>& cards)
{
    // A failed ASSERT leaves this function alone, not the calling test, whose later checks still
    // run.
    ASSERT_EQ(session.run([&](Console& console) {
        setUpDialogueViewport(console.screen);
        for (const RaceCard& card : cards) {
            offerResultsFile(console, card);
        }
    }), 0);
}

TEST(ResultsFile, SavedUnderTheTypedNameAndQzm)
{
    ScratchDirectory directory;
    Session session;
    session.keys.answer("y");
    session.keys.answer("race5");
    offerFiles(session, {numberedRace(3)});

    EXPECT_TRUE(viewportIs(session.console.screen, {saveQuestion + " y", nameQuestion + " race5"}));
    // The viewport begins at row 5, so the two question lines fill rows 5 and 6 and the cursor
    // waits on row 7.
    EXPECT_EQ(session.console.screen.cursorRow, 7);
    EXPECT_EQ(session.console.screen.cursorColumn, 1);
    EXPECT_EQ(currentDirectoryEntries(), std::set<std::string>{"race5.qzm"});
    EXPECT_EQ(readWholeFile("race5.qzm"), fileReport(numberedRace(3)));
}

TEST(ResultsFile, NamesGoToTheFileSystemAsTyped)
{
    struct Case {
        std::vector<std::string> answers;  // to the file name question
        std::string fileName;
    };
    // Outer blanks go and inner ones stay. The fourth name keeps its 17 characters although the
    // question speaks of 8, and $HOME* reaches the disk unexpanded. An empty answer is a name too,
    // leaving the bare extension.
    const Case cases[] = {
        {{"a,b", "\"a,b\""}, "a,b.qzm"},  // the comma refused first, then taken in quotes
        {{""}, ".qzm"},
        {{"  padded  "}, "padded.qzm"},
        {{"longer than eight"}, "longer than eight.qzm"},
        {{"$HOME*"}, "$HOME*.qzm"},
    };
    for (const Case& c : cases) {
        ScratchDirectory directory;
        Session session;
        session.keys.answer("y");
        for (const std::string& answer : c.answers) {
            session.keys.answer(answer);
        }
        offerFiles(session, {numberedRace(1)});
        EXPECT_EQ(currentDirectoryEntries(), std::set<std::string>{c.fileName});
        EXPECT_EQ(readWholeFile(c.fileName), fileReport(numberedRace(1))) << c.fileName;
    }
}

// The keys give the accented letter as the two UTF-8 bytes C3 A9. On the disk it becomes the one
// byte E9 under ISO-8859-1; ANSI_X3.4-1968, which is ASCII, has no such letter, so the name is
// refused and no file is made.
TEST(ResultsFile, NameIsSpelledInTheLocalesCharacterSet)
{
    struct Case {
        const char* charset;
        std::string fileName;  // nothing: the name cannot be spelled in it
    };
    const Case cases[] = {
        {"UTF-8", "caf\xC3\xA9.qzm"},
        {"ISO-8859-1", "caf\xE9.qzm"},
        {"ANSI_X3.4-1968", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.charset);
        ScratchDirectory directory;
        Session session;
        session.console.charset = charsetNamed(c.charset);
        session.keys.answer("y");
        session.keys.answer("caf\xC3\xA9");
        // A refused name leads back to the save question, which needs an answer of its own to end
        // the dialogue.
        if (c.fileName.empty()) {
            session.keys.answer("n");
        }
        offerFiles(session, {numberedRace(1)});
        if (c.fileName.empty()) {
            EXPECT_TRUE(viewportIs(session.console.screen, {saveQuestion + " y", nameQuestion + " caf\xC3\xA9",
                                                            "            Bad file name", saveQuestion + " n"}));
            EXPECT_TRUE(currentDirectoryEntries().empty());
        } else {
            EXPECT_EQ(currentDirectoryEntries(), std::set<std::string>{c.fileName});
            EXPECT_EQ(readWholeFile(c.fileName), fileReport(numberedRace(1)));
        }
    }
}

TEST(ResultsFile, SavingAgainUnderOneNameReplacesTheFile)
{
    ScratchDirectory directory;
    Session session;
    for (int race = 0; race < 2; ++race) {
        session.keys.answer("y");
        session.keys.answer("today");
    }
    offerFiles(session, {numberedRace(15, 5), numberedRace(1, 6)});  // the second report is shorter
    EXPECT_EQ(currentDirectoryEntries(), std::set<std::string>{"today.qzm"});
    EXPECT_EQ(readWholeFile("today.qzm"), fileReport(numberedRace(1, 6)));
}

TEST(ResultsFile, TwoRacesUnderTwoNamesGiveTwoWholeFiles)
{
    ScratchDirectory directory;
    Session session;
    session.keys.answer("y");
    session.keys.answer("race5");
    session.keys.answer("y");
    session.keys.answer("race6");
    offerFiles(session, {numberedRace(4, 5), numberedRace(2, 6)});
    // The parentheses around the set keep the preprocessor from splitting the macro's arguments at
    // the comma inside the braces.
    EXPECT_EQ(currentDirectoryEntries(), (std::set<std::string>{"race5.qzm", "race6.qzm"}));
    EXPECT_EQ(readWholeFile("race5.qzm"), fileReport(numberedRace(4, 5)));
    EXPECT_EQ(readWholeFile("race6.qzm"), fileReport(numberedRace(2, 6)));
}

// Blanks around the letter and its case do not count. The echo keeps the leading blank, hence two
// spaces before the N, and no name question follows.
TEST(ResultsFile, OnlyNDeclines)
{
    ScratchDirectory directory;
    Session session;
    session.keys.answer(" N ");
    offerFiles(session, {numberedRace(1)});
    EXPECT_TRUE(viewportIs(session.console.screen, {saveQuestion + "  N"}));
    EXPECT_TRUE(currentDirectoryEntries().empty());
}

struct FailureCase {
    const char* what;
    std::function<void()> setUp;  // in the scratch directory
    std::string name;             // as typed
    std::string message;
    bool earlierFile = false;  // setUp left a file of the name, which must stay as it was
    rlim_t fileSizeLimit = RLIM_INFINITY;
};

const std::string earlierFile = "the earlier file\r\n";

// A failed save tells why, asks the save question again, and leaves the directory as it was.
void expectToldAndAskedAgain(const FailureCase& c)
{
    SCOPED_TRACE(c.what);
    ScratchDirectory directory;
    c.setUp();
    const std::set<std::string> before = currentDirectoryEntries();
    Session session;
    session.keys.answer("y");
    session.keys.answer(c.name);
    session.keys.answer("n");
    {
        // The limit starts after setUp, whose files it must not cut, and ends with this block.
        FileSizeLimit limit(c.fileSizeLimit);
        offerFiles(session, {numberedRace(3)});
    }
    EXPECT_TRUE(viewportIs(session.console.screen, {
        saveQuestion + " y",
        nameQuestion + " " + c.name,
        "            " + c.message,
        saveQuestion + " n",
    }));
    EXPECT_EQ(currentDirectoryEntries(), before) << "no file left behind";
    if (c.earlierFile) {
        EXPECT_EQ(readWholeFile(c.name + ".qzm"), earlierFile) << "the earlier file is kept";
    }
}

TEST(ResultsFile, FailureIsToldAndTheQuestionAskedAgain)
{
    // The full disk is played by a limit of 100 bytes: the earlier file's 18 bytes fit, the
    // three-horse report does not.
    const FailureCase cases[] = {
        {"a missing directory", [] {}, "nowhere/r", "Path not found"},
        {"a read-only file", [] {
             writeWholeFile("locked.qzm", earlierFile);
             chmod("locked.qzm", 0444);
         }, "locked", "Path/File access error", true},
        {"a directory of that name", [] { std::filesystem::create_directory("folder.qzm"); }, "folder",
         "Path/File access error"},
        {"a full disk", [] { writeWholeFile("full.qzm", earlierFile); }, "full", "Disk full", true, 100},
    };
    for (const FailureCase& c : cases) {
        expectToldAndAskedAgain(c);
    }
}

TEST(ResultsFile, DirectoryThatMayNotBeWrittenIsPermissionDenied)
{
    if (runningAsRoot()) {
        GTEST_SKIP() << "root may write any directory";
    }
    expectToldAndAskedAgain({"a directory that may not be written", [] {
        std::filesystem::create_directory("closed");
        writeWholeFile("closed/r.qzm", earlierFile);
        // Mode 0555 still lets the file inside be read for the last check. That file stays
        // writable itself, so the refusal comes from the directory.
        chmod("closed", 0555);
    }, "closed/r", "Permission denied", true});
}

// One card is enough for all four answers: after the failure the same offerResultsFile call asks
// again and takes the second name.
TEST(ResultsFile, AnotherNameAfterAFailureIsSaved)
{
    ScratchDirectory directory;
    Session session;
    session.keys.answer("y");
    session.keys.answer("nowhere/r");
    session.keys.answer("y");
    session.keys.answer("r");
    offerFiles(session, {numberedRace(2)});
    EXPECT_EQ(currentDirectoryEntries(), std::set<std::string>{"r.qzm"});
    EXPECT_EQ(readWholeFile("r.qzm"), fileReport(numberedRace(2)));
}

}  // namespace
}  // namespace qzm
