// Answer files: the lines as written and read back, the replay through the dialogue, the record.
#include "driver/answer_file.hpp"

#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "driver/answer_lines.hpp"
#include "driver/dialogue_driver.hpp"
#include "driver/screens.hpp"
#include "report/results_file_offer.hpp"
#include "screen/cp437.hpp"
#include "testing/expectations.hpp"
#include "testing/files.hpp"
#include "testing/screen_text.hpp"

namespace qzm {
namespace {

using test::readWholeFile;
using test::rowText;

TEST(AnswerLines, EveryAnswerThatCanBeTypedReadsBackAsGiven)
{
    const std::vector<std::string> answers = {
        "", " n ", "Saratoga", "#5", "# 5", "\\", "\\#", "[key]", "[", "a#b", "x\\",
        utf8ToCp437("Café ½ ▒ ß"), "\xFF", std::string(255, '9'),
    };
    std::string file(answerFileHeader);
    for (const std::string& answer : answers) {
        file += recordedReply(Awaited::Answer, "Race 1 of the card", "Name of Horse?", answer);
    }
    file += recordedReply(Awaited::Key, "", "Press any key when you are ready to continue...", "");

    const std::vector<PreparedLine> lines = readAnswerLines(file);
    ASSERT_EQ(lines.size(), answers.size() + 1);
    for (std::size_t i = 0; i < answers.size(); ++i) {
        EXPECT_EQ(lines[i].awaited, Awaited::Answer) << i;
        EXPECT_EQ(lines[i].answer, answers[i]) << i;
        EXPECT_EQ(lines[i].fault, LineFault::None) << i;
        EXPECT_EQ(lines[i].number, 3 + 2 * static_cast<int>(i) + 2) << i;  // after the header and its comment
    }
    EXPECT_EQ(lines.back().awaited, Awaited::Key);
}

TEST(AnswerLines, ACommentNamesThePlaceAndTheQuestionInUtf8)
{
    EXPECT_EQ(recordedReply(Awaited::Answer, "Race 2 of the card (No. 7), horse 1 (SECRETARIAT)",
                            "Time at end of race (in seconds and fifths)?", "70.1"),
              "# Race 2 of the card (No. 7), horse 1 (SECRETARIAT): Time at end of race (in seconds and fifths)?\n"
              "70.1\n");
    EXPECT_EQ(recordedReply(Awaited::Key, "", "Press any key when you are ready to continue...", "x"),
              "# Press any key when you are ready to continue...\n[key]\n");
    EXPECT_EQ(recordedReply(Awaited::Answer, utf8ToCp437("horse 1 (JOSÉ)"), "Name?", utf8ToCp437("José")),
              "# horse 1 (JOSÉ): Name?\nJosé\n");
    // Where the answer came from, on a comment line of its own however its values end.
    EXPECT_EQ(recordedReply(Awaited::Answer, "horse 2", "call (y/n)?", "n", "from paceline 1: first call\r\nlead 0.5"),
              "# horse 2: call (y/n)?\n# from paceline 1: first call  lead 0.5\nn\n");
}

TEST(AnswerLines, LinesThatAreNoAnswerAreFaultsOfTheirLine)
{
    struct Case {
        std::string file;
        int line;
        LineFault fault;
    };
    const std::vector<Case> cases = {
        {"# a comment\n70.", 2, LineFault::CutShort},
        {"[key]", 1, LineFault::CutShort},
        {"a\x01" "b\n", 1, LineFault::Untypeable},        // a control character
        {"\xE2\x82\xAC\n", 1, LineFault::Untypeable},     // a euro sign: not in the code page
        {"\xC3\n", 1, LineFault::Untypeable},             // not UTF-8
        {"\xE2\x8C\x82\n", 1, LineFault::Untypeable},     // the house glyph, whose byte is Backspace's
        {std::string(256, '9') + "\n", 1, LineFault::TooLong},
        {"[Key]\n", 1, LineFault::UnknownMark},
        {"5\n\n[keys]\n", 3, LineFault::UnknownMark},
    };
    for (const Case& c : cases) {
        const std::vector<PreparedLine> lines = readAnswerLines(c.file);
        ASSERT_FALSE(lines.empty()) << c.file;
        EXPECT_EQ(lines.back().number, c.line) << c.file;
        EXPECT_EQ(lines.back().fault, c.fault) << c.file;
    }
}

TEST(AnswerLines, AFileSavedWithAByteOrderMarkAndCarriageReturnsReadsAsWritten)
{
    const std::vector<PreparedLine> lines = readAnswerLines("\xEF\xBB\xBF# c\r\n[key]\r\nAug. 1\r\n\r\n");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].awaited, Awaited::Key);
    EXPECT_EQ(lines[1].answer, "Aug. 1");
    EXPECT_EQ(lines[2].answer, "");
    EXPECT_EQ(lines[2].fault, LineFault::None);
}

// The lines of `text`, then a read that fails.
std::vector<PreparedLine> readUntilAFailure(std::string_view text)
{
    AnswerLineReader reader([&](char* buffer, std::size_t size) -> long {
        if (text.empty()) {
            return -1;
        }
        const std::string_view given = text.substr(0, size);
        given.copy(buffer, given.size());
        text.remove_prefix(given.size());
        return static_cast<long>(given.size());
    });
    std::vector<PreparedLine> lines;
    while (std::optional<PreparedLine> line = reader.next()) {
        lines.push_back(*line);
    }
    return lines;
}

std::string describe(const std::vector<PreparedLine>& lines)
{
    std::string text;
    for (const PreparedLine& line : lines) {
        const std::string reply = line.awaited == Awaited::Key    ? "[key]"
                                  : line.fault == LineFault::None ? line.answer
                                                                  : "";
        text += std::to_string(line.number) + ":" + reply + ":" + std::to_string(static_cast<int>(line.fault)) + "|";
    }
    return text;
}

TEST(AnswerLines, ALoneCarriageReturnEndsALineAsALineFeedAndBothTogetherDo)
{
    const std::string expected = describe(readAnswerLines("\xEF\xBB\xBF# c\n[key]\nAug. 1\n\n# c\n5\n"));
    for (const std::string_view end : {"\r", "\r\n", "\n"}) {
        const std::string_view named = end.size() == 2 ? "CR LF" : end == "\r" ? "CR" : "LF";
        std::string file = "\xEF\xBB\xBF# c";
        for (const std::string_view line : {"[key]", "Aug. 1", "", "# c", "5"}) {
            file += std::string(end) + std::string(line);
        }
        file += end;
        for (const std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{65536}}) {
            EXPECT_EQ(describe(readAnswerLines(file, piece)), expected) << named << ", " << piece << " bytes at a time";
        }
    }
    EXPECT_EQ(describe(readAnswerLines("5\r\r\n7\r")), "1:5:0|2::0|3:7:0|");
}

TEST(AnswerLines, ALineLongerThanAnyAnswerIsPassedOverWithoutKeepingIt)
{
    const std::string longLine(200 * 1024, '9');
    for (const std::size_t piece : {std::size_t{1000}, std::size_t{65536}}) {
        EXPECT_EQ(describe(readAnswerLines(longLine + "\n[" + longLine + "\n#" + longLine + "\n5\n" + longLine, piece)),
                  "1::" + std::to_string(static_cast<int>(LineFault::TooLong)) + "|2::" +
                      std::to_string(static_cast<int>(LineFault::UnknownMark)) + "|4:5:0|5::" +
                      std::to_string(static_cast<int>(LineFault::CutShort)) + "|");
    }
}

TEST(AnswerLines, AFileThatCannotBeReadOnIsUnreadableAtTheLineReached)
{
    EXPECT_EQ(describe(readUntilAFailure("5\n7")),
              "1:5:0|2::" + std::to_string(static_cast<int>(LineFault::Unreadable)) + "|");
}

// A card of one race: one horse passed on by the form questions and rated on one race at 6
// furlongs, high early speed; no hard copy, no file, no other race. Its three pauses come after
// the lengths: the points of the race, and the two of the results table.
const std::vector<std::string> oneRaceAnswers = {"[key]", "Saratoga", "Aug. 1", "1", "4", "Secretariat", "n", "n",
                                                 "4", "46.0", "70.1", "2", "1.5"};
const std::vector<std::string> oneRaceRest = {"n", "y", "[key]", "n", "n", "n", "n"};

std::string answerFileOf(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// The lines of an answer file typed at the keyboard instead.
void typeOnKeyboard(HeadlessBackend& keys, std::vector<std::string> lines)
{
    for (std::string& line : lines) {
        if (line == keyLine) line = test::anyKey;
    }
    test::typeAnswers(keys, lines);
}

TEST(Replay, PausesDoNotHoldUpAReplayAndAreAsUsualOnceTheKeyboardGoesOn)
{
    std::vector<std::string> whole = oneRaceAnswers;
    whole.insert(whole.end(), oneRaceRest.begin(), oneRaceRest.end());
    {
        test::Session session;
        AnswerFile answers;
        whole.push_back("an answer too many");
        answers.replayText(answerFileOf(whole));
        session.console.answerSource = &answers;
        EXPECT_EQ(session.run(runDialogue), 0);
        EXPECT_EQ(session.keys.now(), Milliseconds(0)) << "a replay waited";
        EXPECT_EQ(rowText(session.console.screen, 4),
                  "         Thanks for using the Quellorandex Zantiverso Mobrilk (Q.Z.M.)");
        EXPECT_EQ(answers.firstUnusedLine(), static_cast<int>(whole.size()));
    }
    {
        test::Session session;
        AnswerFile answers;
        answers.replayText(answerFileOf(oneRaceAnswers));
        session.console.answerSource = &answers;
        for (int pause = 0; pause < 3; ++pause) {
            session.keys.idle();
            if (pause == 0) typeOnKeyboard(session.keys, {"n", "y", "[key]", "n"});
        }
        typeOnKeyboard(session.keys, {"n", "n", "n"});
        EXPECT_EQ(session.run(runDialogue), 0);
        EXPECT_EQ(session.keys.now(), Milliseconds(3 * 2000)) << "the pauses after the replay were not waited";
        EXPECT_TRUE(session.keys.scriptFinished());
    }
}

TEST(Replay, AnAnswerWhereAKeyIsAwaitedIsNotTakenAsTheKeyAndTheKeyboardTakesOver)
{
    test::Session session;
    AnswerFile answers;
    answers.replayText("# the key wait is missing\nSaratoga\nAug. 1\n");
    session.console.answerSource = &answers;
    Screen atTitle;
    session.keys.whenWaiting([&](const Screen& screen) { atTitle = screen; });
    session.keys.type(" ");
    typeOnKeyboard(session.keys, {"Belmont"});
    EXPECT_EQ(session.run([](Console& console) {
        showTitleScreen(console);
        drawScreenFrame(console);
        RaceCard card;
        askTrackAndDate(console, card);
    }), 1) << "the rest of the file was replayed";
    EXPECT_EQ(rowText(atTitle, 23), "                 Press any key when you are ready to continue...");
    EXPECT_EQ(rowText(atTitle, 24), "Answer file line 2 is an answer, not [key]; the keyboard takes over.");
    EXPECT_EQ(rowText(session.console.screen, 5), "                   Track where today's race is being run? Belmont");
}

// Also as the break that overtook keys typed during the replay, which stay queued as it goes by.
TEST(Replay, CtrlCPressedWhileItGoesByBreaksItAtTheNextQuestion)
{
    for (const char* ctrlC : {"{CtrlC}", "{Break}"}) {
        SCOPED_TRACE(ctrlC);
        test::Session session;
        AnswerFile answers;
        answers.replayText(answerFileOf(oneRaceAnswers));
        session.console.answerSource = &answers;
        session.keys.typeAhead(ctrlC);
        session.keys.type(" ");
        EXPECT_EQ(session.run(runDialogue), 1);
        EXPECT_EQ(rowText(session.console.screen, 5),
                  "                   Track where today's race is being run? *Break*");
        EXPECT_EQ(rowText(session.console.screen, 6), "Hit any key to return to system");
    }
}

TEST(Record, EveryReplyIsInTheFileAsItIsGivenAndABreakKeepsThem)
{
    test::ScratchDirectory scratch;
    AnswerFile answers;
    ASSERT_FALSE(answers.recordTo("card.answers"));
    test::Session session;
    session.console.answerSource = &answers;
    std::string beforeBreak;
    session.keys.type(" ");
    typeOnKeyboard(session.keys, {"Saratoga", "#1 Aug. 1", "5"});
    session.keys.whenWaiting([&](const Screen&) { beforeBreak = readWholeFile("card.answers"); });
    session.keys.type("4{CtrlC}");
    session.keys.type(" ");
    EXPECT_EQ(session.run(runDialogue), 1);
    EXPECT_EQ(beforeBreak, std::string(answerFileHeader) +
                               "# Press any key when you are ready to continue...\n"
                               "[key]\n"
                               "# Track where today's race is being run?\n"
                               "Saratoga\n"
                               "# Today's date?\n"
                               "\\#1 Aug. 1\n"
                               "# Race 1 of the card: Race number being handicapped?\n"
                               "5\n");
    EXPECT_EQ(readWholeFile("card.answers"), beforeBreak);
    EXPECT_EQ(answers.recordFailure(), std::nullopt);
}

TEST(Record, AFileThatCannotTakeAnAnswerIsNamedOnTheScreenAndAtTheEndAndTheRunGoesOnUnrecorded)
{
    test::ScratchDirectory scratch;
    AnswerFile answers;
    ASSERT_FALSE(answers.recordTo("card.answers"));
    const test::FileSizeLimit full(answerFileHeader.size() + 60);  // the title's key wait, no more
    test::Session session;
    session.console.answerSource = &answers;
    test::typeAnswers(session.keys, {test::anyKey, "Saratoga", "Aug. 1"});
    EXPECT_EQ(session.run([](Console& console) {
        showTitleScreen(console);
        drawScreenFrame(console);
        RaceCard card;
        askTrackAndDate(console, card);
    }), 0);
    EXPECT_TRUE(test::rowsAre(session.console.screen, 5, {
        "                   Track where today's race is being run? Saratoga",
        "The answers are no longer recorded: File too large.",
        "",
        "                             Today's date? Aug. 1",
    }));
    EXPECT_EQ(readWholeFile("card.answers"),
              std::string(answerFileHeader) + "# Press any key when you are ready to continue...\n[key]\n");
    EXPECT_EQ(answers.recordFailure(),
              "the answers after line 5 of 'card.answers' were not recorded: File too large");
}

// The replies of the title's key wait, the track and the date as recorded, after the header of three lines.
const std::string recordHeader(answerFileHeader);
const std::string keyWaitReply = "# Press any key when you are ready to continue...\n[key]\n";
const std::string trackReply = "# Track where today's race is being run?\nSaratoga\n";
const std::string dateReply = "# Today's date?\nAug. 1\n";

int runTrackAndDate(test::Session& session)
{
    return session.run([](Console& console) {
        showTitleScreen(console);
        drawScreenFrame(console);
        RaceCard card;
        askTrackAndDate(console, card);
    });
}

// A record into a FIFO, with its reader at the other end.
struct PipeRecord {
    PipeRecord()
    {
        if (::mkfifo("record.fifo", 0600) == 0) {
            reader = ::open("record.fifo", O_RDONLY | O_NONBLOCK);
        }
        opened = reader >= 0 && !answers.recordTo("record.fifo");
        session.console.answerSource = &answers;
    }
    ~PipeRecord() { readerLeaves(); }
    PipeRecord(const PipeRecord&) = delete;
    PipeRecord& operator=(const PipeRecord&) = delete;

    // The reader takes the first `bytes` that the pipe holds; false where it holds fewer.
    bool readerTakes(std::size_t bytes) const
    {
        std::string taken(bytes, '\0');
        for (std::size_t got = 0; got < bytes;) {
            const ssize_t read = ::read(reader, taken.data() + got, bytes - got);
            if (read <= 0) {
                return false;
            }
            got += static_cast<std::size_t>(read);
        }
        return true;
    }
    void readerLeaves()
    {
        if (reader >= 0) {
            ::close(reader);
            reader = -1;
        }
    }

    test::ScratchDirectory scratch;
    int reader = -1;
    AnswerFile answers;
    bool opened = false;
    test::Session session;
};

// What a reader that has gone left unread in the pipe was never recorded: the line named is the last
// that it took whole, not the last written into the pipe.
TEST(Record, APipeWhoseReaderHasGoneIsToldAsAFullDiskIsNamingTheLastLineItTook)
{
    const std::size_t sent = recordHeader.size() + keyWaitReply.size() + trackReply.size();
    for (const auto& [taken, lastLine] : {std::pair{std::size_t{0}, 0}, std::pair{recordHeader.size(), 3},
                                          std::pair{recordHeader.size() + 10, 3}, std::pair{sent - 1, 6},
                                          std::pair{sent, 7}}) {
        SCOPED_TRACE(taken);
        PipeRecord record;
        ASSERT_TRUE(record.opened);
        test::typeAnswers(record.session.keys, {test::anyKey, "Saratoga"});
        bool tookThem = false;
        record.session.keys.whenWaiting([&, taken = taken](const Screen&) {
            tookThem = record.readerTakes(taken);
            record.readerLeaves();
        });
        test::typeAnswers(record.session.keys, {"Aug. 1"});
        EXPECT_EQ(runTrackAndDate(record.session), 0);
        EXPECT_TRUE(tookThem);
        EXPECT_EQ(rowText(record.session.console.screen, 8), "The answers are no longer recorded: Broken pipe.")
            << "the run did not go on";
        EXPECT_EQ(record.answers.recordFailure(), "the answers after line " + std::to_string(lastLine) +
                                                      " of 'record.fifo' were not recorded: Broken pipe");
    }
}

// The replies still in the pipe when the run ends are lost where its reader has gone; they are there
// for a reader that has not.
TEST(Record, AtTheEndOfTheRunAPipeWhoseReaderHasGoneIsToldNamingTheLastLineItTook)
{
    const std::size_t sent = recordHeader.size() + keyWaitReply.size() + trackReply.size() + dateReply.size();
    struct Case {
        std::size_t taken;
        bool readerLeaves;
        std::optional<std::string> told;
    };
    const Case cases[] = {
        {10, true, "the answers after line 0 of 'record.fifo' were not recorded: its reader has gone"},
        {recordHeader.size() + keyWaitReply.size(), true,
         "the answers after line 5 of 'record.fifo' were not recorded: its reader has gone"},
        {sent, true, "the reader of 'record.fifo' has gone before the end of the run, having taken every line"},
        {recordHeader.size(), false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.taken);
        PipeRecord record;
        ASSERT_TRUE(record.opened);
        test::typeAnswers(record.session.keys, {test::anyKey, "Saratoga", "Aug. 1"});
        EXPECT_EQ(runTrackAndDate(record.session), 0);
        EXPECT_EQ(record.answers.recordFailure(), std::nullopt) << "told before the end";
        EXPECT_TRUE(record.readerTakes(c.taken));
        if (c.readerLeaves) {
            record.readerLeaves();
        }
        record.answers.finishRecord();
        EXPECT_EQ(record.answers.recordFailure(), c.told);
        EXPECT_EQ(record.answers.recording(), !c.readerLeaves);
    }
}

// Opened as it is, a record through a link planted in /tmp by another user would empty the file of
// that user's choosing.
TEST(Record, ALinkPlantedByAnotherUserInASharedFolderIsRefusedAndItsTargetKept)
{
    test::ScratchDirectory scratch;
    test::writeWholeFile("secret", "kept");
    ASSERT_EQ(::chmod("secret", 0600), 0);
    test::makeSharedFolder("shared");
    if (!test::makeLinkOwnedBy(std::filesystem::absolute("secret"), "shared/card.answers", test::anotherUser)) {
        GTEST_SKIP() << "only a superuser can plant a link as another user";
    }
    AnswerFile answers;
    EXPECT_EQ(answers.recordTo("shared/card.answers"),
              "cannot record answers in 'shared/card.answers': Permission denied");
    EXPECT_FALSE(answers.recording());
    EXPECT_EQ(readWholeFile("secret"), "kept");
}

// A failure told on its own line (the printer's, the disk's) is no part of the question after it.
TEST(Record, TheQuestionAfterAFailureIsNamedWithoutIt)
{
    test::ScratchDirectory scratch;
    AnswerFile answers;
    ASSERT_FALSE(answers.recordTo("card.answers"));
    test::Session session;
    session.printer.failure = PrinterError::DeviceUnavailable;
    session.console.answerSource = &answers;
    std::vector<std::string> whole = oneRaceAnswers;
    whole.insert(whole.end(), {"n", "y", "[key]", "n", "y", "y", "nodir/r", "n", "n"});
    typeOnKeyboard(session.keys, whole);
    EXPECT_EQ(session.run(runDialogue), 0);
    const std::string record = readWholeFile("card.answers");
    const std::string race = "# Race 1 of the card (No. 1): ";
    for (const std::string& comment : {race + "Do you want to save a file with these results (y/n)?\ny\n",
                                       race + "Do you want to save a file with these results (y/n)?\nn\n",
                                       race + "Do you want to handicap another race on today's card (y/n)?"}) {
        EXPECT_NE(record.find(comment), std::string::npos) << comment << " is not in\n" << record;
    }
}

// A question asked again after "Redo from start" shows only its prompt; its comment is the row as
// the question first showed it, with the text before the prompt ("Lengths behind leader at end of
// race"), as when it is answered at once.
TEST(Record, AQuestionAskedAgainIsNamedAsItsRowFirstShowedIt)
{
    for (const bool refusedFirst : {false, true}) {
        SCOPED_TRACE(refusedFirst ? "refused first" : "answered at once");
        test::ScratchDirectory scratch;
        AnswerFile answers;
        ASSERT_FALSE(answers.recordTo("card.answers"));
        test::Session session;
        session.console.answerSource = &answers;
        std::vector<std::string> whole = oneRaceAnswers;
        if (refusedFirst) {
            whole.insert(whole.end() - 1, "1.5 lengths");
        }
        whole.insert(whole.end(), oneRaceRest.begin(), oneRaceRest.end());
        typeOnKeyboard(session.keys, whole);
        EXPECT_EQ(session.run(runDialogue), 0);
        const std::string comment =
            "# Race 1 of the card (No. 1), horse 1 (SECRETARIAT): Lengths behind leader at end of race?\n1.5\n";
        const std::string record = readWholeFile("card.answers");
        EXPECT_NE(record.find(comment), std::string::npos) << record;
    }
}

TEST(Record, AResultsFileNamedAsTheRecordOrTheFileReplayedIsRefusedAndAskedAgain)
{
    test::ScratchDirectory scratch;
    test::writeWholeFile("race.qzm", "# nothing to replay\n");
    std::filesystem::create_hard_link("race.qzm", "linked.qzm");
    AnswerFile answers;
    ASSERT_FALSE(answers.replayFrom("race.qzm"));
    ASSERT_FALSE(answers.recordTo("card.qzm"));
    std::filesystem::create_symlink("card.qzm", "symbolic.qzm");
    const std::vector<std::string> names = {"card", "race", "linked", "symbolic"};
    test::Session session;
    session.console.answerSource = &answers;
    for (const FileIdentity& file : answers.files()) session.console.heldFiles.emplace_back(file);
    for (const std::string& name : names) {
        test::typeAnswers(session.keys, {"y", name});
    }
    test::typeAnswers(session.keys, {"y", "other"});
    EXPECT_EQ(session.run([](Console& console) {
        test::setUpDialogueViewport(console.screen);
        offerResultsFile(console, RaceCard{});
    }), 0);
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(rowText(session.console.screen, 7 + 3 * static_cast<int>(i)), "            File already open") << i;
    }
    EXPECT_EQ(readWholeFile("race.qzm"), "# nothing to replay\n");
    EXPECT_TRUE(readWholeFile("card.qzm").starts_with(answerFileHeader));
    EXPECT_TRUE(
        readWholeFile("card.qzm").ends_with("# What file name do you want to use (max. 8 characters)?\nother\n"));
    EXPECT_TRUE(std::filesystem::is_regular_file("other.qzm"));
}

}  // namespace
}  // namespace qzm
