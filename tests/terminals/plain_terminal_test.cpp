// The plain dialogue's backend: the dialogue's lines as text, the keys a line at a time; on pipes,
// and on a pseudo-terminal of the test's own for the terminal's line editing.
#include "terminal/plain_terminal.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

#include <termios.h>
#include <unistd.h>

#include "console/dialogue.hpp"
#include "console/keyboard.hpp"
#include "console/presenting.hpp"
#include "console/questions.hpp"
#include "screen/trailing_blanks.hpp"
#include "terminal/plain_lines.hpp"
#include "testing/pipe.hpp"
#include "testing/pseudo_terminal.hpp"

namespace qzm {
namespace {

using test::Pipe;

// Runs `dialogue` on the plain backend, keys from `keyboardFd`, lines to a pipe; gives what was written.
std::string plainRun(int keyboardFd, const std::function<void(Console&)>& dialogue)
{
    Pipe display;
    PlainTerminal plain(keyboardFd, display.writing(), charsetNamed("ANSI_X3.4-1968"));
    Console console(plain);
    Ending ending = Ending::Completed;
    try {
        dialogue(console);
    } catch (const RunEnded&) {
        ending = Ending::CutShort;
    }
    finish(console, ending);
    return display.readAll();
}

TEST(PlainLines, BoxAndBlockCharactersAreLeftOutAndTheBlanksAtTheEnd)
{
    const Glyphs ascii = terminalGlyphs(charsetNamed("ANSI_X3.4-1968"));
    EXPECT_EQ(withoutTrailingBlanks(plainText("\xBA  TITLE  \xBA", ascii)), "   TITLE");
    EXPECT_EQ(withoutTrailingBlanks(plainText("\xB0\xB0 Version 2.0 \xB0\xB0\xDB", ascii)), "   Version 2.0");
    EXPECT_EQ(plainText("Jos\x82", ascii), "Jose") << "an ASCII stand-in in the C locale";
    EXPECT_TRUE(onlyBoxes("\xC9\xCD\xCD\xBB  "));
    EXPECT_FALSE(onlyBoxes("")) << "an empty line is a line";
    EXPECT_FALSE(onlyBoxes("\xBA x"));
}

// Piped: a line per written row, the prompt at the end of its line and the answer after it, a key
// wait that takes a whole line, a Ctrl+C whose line end goes with it, a frame's edge left out.
TEST(PlainTerminal, PipedAnswersShowAfterTheirPromptsAndAKeyWaitTakesAWholeLine)
{
    Pipe keyboard;
    ASSERT_TRUE(keyboard.write("Saratoga\nx\n5\nany key at all\n\x03\nlast\n"));
    keyboard.closeWriting();
    std::string answers;
    const std::string written = plainRun(keyboard.reading(), [&](Console& console) {
        locate(console, 1, 21);
        printText(console.screenOut, "\xC9\xCD\xCD\xBB");
        locate(console, 2, 21);
        printText(console.screenOut, "\xBA TITLE \xBA");
        locate(console, 2, 40);
        printText(console.screenOut, "same row");
        clearViewport(console);
        textFrom(console, 5, {});
        answers += askText(console, QuestionId::Track, "Track") + "|";
        answers += std::to_string(askInteger(console, QuestionId::RaceNumber, "Number")) + "|";
        keyWait(console, QuestionId::HorseRatedKey);
        keyWait(console, QuestionId::HorseRatedKey);
        answers += askText(console, QuestionId::Track, "After") + "|";
    });
    EXPECT_EQ(answers, "Saratoga|5|last|");
    EXPECT_EQ(written, "                      TITLE            same row\n"
                       "    Track? Saratoga\n"
                       "Number? x\n"
                       "\n"
                       "Redo from start\n"
                       "Number? 5\n"
                       "                 Press any key when you are ready to continue...\n"
                       "                 Press any key when you are ready to continue...\n"
                       "After? last\n");
}

TEST(PlainTerminal, AnEndedInputEndsTheOpenLine)
{
    Pipe keyboard;
    keyboard.closeWriting();
    EXPECT_EQ(plainRun(keyboard.reading(), [](Console& console) { (void)askText(console, QuestionId::Track, "Name"); }),
              "Name?\n");
}

// Lines whose reader has gone cost the run nothing (a write would have ended it by SIGPIPE): every
// answer is taken, and standard error tells it once.
TEST(PlainTerminal, LinesWhoseReaderHasGoneAreGivenUpAndTheRunGoesOn)
{
    Pipe keyboard;
    ASSERT_TRUE(keyboard.write("Saratoga\nAug. 1\n"));
    keyboard.closeWriting();
    int display[2] = {-1, -1};
    ASSERT_EQ(::pipe(display), 0);
    ::close(display[0]);
    std::string answers;
    ::testing::internal::CaptureStderr();
    {
        PlainTerminal plain(keyboard.reading(), display[1], utf8Charset());
        Console console(plain);
        answers += askText(console, QuestionId::Track, "Track") + "|";
        answers += askText(console, QuestionId::Date, "Date");
        finish(console, Ending::Completed);
    }
    const std::string told = ::testing::internal::GetCapturedStderr();
    ::close(display[1]);
    EXPECT_EQ(answers, "Saratoga|Aug. 1");
    EXPECT_EQ(told, "qzm: the dialogue's lines cannot be written (Broken pipe); the run goes on without them\n");
}

// A Ctrl+C in an answer breaks it where the screen shows it: after what was typed of it.
TEST(PlainTerminal, ABreakStandsAfterWhatWasTypedOfTheAnswer)
{
    Pipe keyboard;
    ASSERT_TRUE(keyboard.write("12\x03\nx\n"));
    keyboard.closeWriting();
    EXPECT_EQ(plainRun(keyboard.reading(), [](Console& console) { (void)askText(console, QuestionId::Track, "Race"); }),
              "Race? 12*Break*\nHit any key to return to system\n");
}

// At a terminal the line is the terminal's to edit: canonical mode with its echo while qzm runs, the
// modes given back after; a Backspace typed is applied before qzm reads the line. The answer is not
// written after its prompt, also where standard output is no terminal.
TEST(PlainTerminal, TheTerminalEditsTheLineAndGetsItsModesBack)
{
    test::PseudoTerminal keyboard;
    ASSERT_TRUE(keyboard.made());
    termios before{};
    ASSERT_EQ(::tcgetattr(keyboard.keyboard(), &before), 0);
    std::string answer;
    tcflag_t modes = 0;
    const std::string written = plainRun(keyboard.keyboard(), [&](Console& console) {
        termios during{};
        ::tcgetattr(keyboard.keyboard(), &during);
        modes = during.c_lflag;
        EXPECT_TRUE(keyboard.type("Sarx\x7f" "atoga\n"));
        answer = askText(console, QuestionId::Track, "Track");
    });
    EXPECT_EQ(modes & (ICANON | ECHO), tcflag_t(ICANON | ECHO));
    EXPECT_EQ(answer, "Saratoga");
    EXPECT_EQ(written, "Track?\n") << "typed at a terminal, the answer is the terminal's to show";
    termios after{};
    ASSERT_EQ(::tcgetattr(keyboard.keyboard(), &after), 0);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
}

// Answers typed at a terminal, ahead of their questions and at them, are the terminal's to show: with
// its echo on, each shows once, by the echo; with the echo off (an Emacs shell buffer, which shows
// what is typed itself) qzm leaves it off and writes none.
TEST(PlainTerminal, AnAnswerTypedAtATerminalIsShownByTheTerminalAlone)
{
    for (const bool echo : {true, false}) {
        SCOPED_TRACE(echo ? "the echo on" : "the echo off");
        test::PseudoTerminal terminal;
        ASSERT_TRUE(terminal.made());
        termios modes{};
        ASSERT_EQ(::tcgetattr(terminal.keyboard(), &modes), 0);
        modes.c_lflag = echo ? (modes.c_lflag | ECHO) : (modes.c_lflag & ~tcflag_t(ECHO));
        ASSERT_EQ(::tcsetattr(terminal.keyboard(), TCSANOW, &modes), 0);
        std::string answers;
        tcflag_t during = 0;
        {
            PlainTerminal plain(terminal.keyboard(), terminal.keyboard(), utf8Charset());
            Console console(plain);
            ASSERT_TRUE(terminal.type("Saratoga\nAug. 1\n"));
            ASSERT_TRUE(terminal.waitUntilUnread(16));
            answers += askText(console, QuestionId::Track, "Track") + "|";
            answers += askText(console, QuestionId::Date, "Date") + "|";
            std::thread typist([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds{100});  // at the question
                EXPECT_TRUE(terminal.type("5\n"));
            });
            answers += std::to_string(askInteger(console, QuestionId::RaceNumber, "Race number"));
            typist.join();
            termios now{};
            ::tcgetattr(terminal.keyboard(), &now);
            during = now.c_lflag & ECHO;
            finish(console, Ending::Completed);
        }
        EXPECT_EQ(answers, "Saratoga|Aug. 1|5");
        EXPECT_EQ(during, echo ? tcflag_t(ECHO) : tcflag_t(0));
        const std::string shown = terminal.received();
        for (const std::string_view answer : {"Saratoga", "Aug. 1", "5"}) {
            std::size_t times = 0;
            for (std::size_t at = shown.find(answer); at != std::string::npos; at = shown.find(answer, at + 1)) {
                ++times;
            }
            EXPECT_EQ(times, echo ? 1u : 0u) << answer << " in: " << shown;
        }
    }
}

// A line typed during a pause, its echo after what the line had shown, ends that line on the
// terminal; what the dialogue writes after the pause still reaches it: the line is written whole.
TEST(PlainTerminal, ALineTypedDuringAPauseLosesNothingWrittenAfterIt)
{
    test::PseudoTerminal terminal;
    ASSERT_TRUE(terminal.made());
    std::string answer;
    {
        PlainTerminal plain(terminal.keyboard(), terminal.keyboard(), utf8Charset());
        Console console(plain);
        textFrom(console, 15, {"Ability Points for LADY \"Q\" for that race ="});
        std::thread typist([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds{100});  // into the pause: it lasts 20 s
            EXPECT_TRUE(terminal.type("n\n"));
        });
        pause(console, 20);
        typist.join();
        printInteger(console.screenOut, 19);
        newLine(console.screenOut);
        answer = askText(console, QuestionId::AnotherPastRace, "Another race");
        finish(console, Ending::Completed);
    }
    EXPECT_EQ(answer, "n");
    const std::string shown = terminal.received();
    EXPECT_NE(shown.find("              Ability Points for LADY \"Q\" for that race = 19"), std::string::npos) << shown;
}

// A pause at a terminal lasts its time while a line is only being typed; a whole line ends it.
TEST(PlainTerminal, APauseAtATerminalEndsOnlyWithAWholeLine)
{
    test::PseudoTerminal keyboard;
    ASSERT_TRUE(keyboard.made());
    Pipe display;
    PlainTerminal plain(keyboard.keyboard(), display.writing(), utf8Charset());
    std::deque<Key> queue;
    ASSERT_TRUE(keyboard.type("abc"));
    EXPECT_EQ(plain.waitForKeys(queue, Milliseconds{50}), WaitOutcome::TimedOut);
    ASSERT_TRUE(keyboard.type("\n") && keyboard.waitUntilUnread(4));
    EXPECT_EQ(plain.waitForKeys(queue, Milliseconds{10'000}), WaitOutcome::KeysArrived);
    EXPECT_EQ(queue.size(), 4u);
    plain.restore();
}

// After a stop, whoever had the terminal may have changed its modes: a continue sets the line
// editing again before the next wait reads.
TEST(PlainTerminal, AContinueSetsTheLineEditingAgain)
{
    test::PseudoTerminal keyboard;
    ASSERT_TRUE(keyboard.made());
    Pipe display;
    PlainTerminal plain(keyboard.keyboard(), display.writing(), utf8Charset());
    termios changed{};
    ASSERT_EQ(::tcgetattr(keyboard.keyboard(), &changed), 0);
    changed.c_lflag &= ~tcflag_t(ICANON | ECHO);
    ASSERT_EQ(::tcsetattr(keyboard.keyboard(), TCSANOW, &changed), 0);
    ASSERT_EQ(std::raise(SIGCONT), 0);
    std::deque<Key> queue;
    EXPECT_EQ(plain.waitForKeys(queue, Milliseconds{10}), WaitOutcome::TimedOut);
    termios during{};
    ASSERT_EQ(::tcgetattr(keyboard.keyboard(), &during), 0);
    EXPECT_EQ(during.c_lflag & (ICANON | ECHO), tcflag_t(ICANON | ECHO));
}

}  // namespace
}  // namespace qzm
