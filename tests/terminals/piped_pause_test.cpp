// A pause with prepared answers in a pipe: it holds nothing up, on the full screen as in the plain
// dialogue, and it neither takes nor drops a key, wherever the reads of the pipe begin and end, the
// queue full or not.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include <unistd.h>

#include "console/console.hpp"
#include "console/keyboard.hpp"
#include "console/line_editor.hpp"
#include "console/questions.hpp"
#include "screen/trailing_blanks.hpp"
#include "terminal/plain_terminal.hpp"
#include "terminal/terminal.hpp"
#include "testing/pipe.hpp"
#include "testing/screen_text.hpp"

namespace qzm {
namespace {

struct Ended {
    int status = 0;
    std::string date;  // the question after the pauses and its answer, over the rows they fill
};

// Answers `input` in a pipe: a track, two pauses as under the results table, a date.
Ended trackPausesDate(const std::string& input)
{
    int keyboard[2] = {-1, -1};
    int display[2] = {-1, -1};
    EXPECT_EQ(::pipe(keyboard), 0);
    EXPECT_EQ(::pipe(display), 0);
    EXPECT_EQ(::write(keyboard[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
    ::close(keyboard[1]);
    Ended ended;
    {
        Terminal terminal(keyboard[0], display[1]);
        Console console(terminal);
        try {
            (void)askText(console, QuestionId::Track, "Track");
            pause(console, pauseSeconds);
            pause(console, pauseSeconds);
            (void)askText(console, QuestionId::Date, "Date");
        } catch (const RunEnded& end) {
            ended.status = end.exitStatus;
        }
        bool dateSeen = false;
        for (int row = 1; row <= screenRows; ++row) {
            const std::string text = test::rowBytes(console.screen, row);
            dateSeen = dateSeen || text.rfind("Date?", 0) == 0;
            if (dateSeen && text.rfind("Hit any key", 0) == 0) {
                break;
            }
            ended.date += dateSeen ? text : "";
        }
        ended.date = withoutTrailingBlanks(ended.date);
        terminal.restore();
    }
    ::close(keyboard[0]);
    ::close(display[0]);
    ::close(display[1]);
    return ended;
}

// A Ctrl+C typed ahead of the date, behind up to twice as many keys as the queue holds, and more
// answers behind it: it breaks the date, wherever the reads of the pipe begin (at the Ctrl+C, at
// input byte 1024) and also where the queue is full with the Ctrl+C at its front when the pauses come.
TEST(PipedPause, TakesNoKeyAndDropsNoneWhereverTheReadsFall)
{
    const std::string more(2 * typeAheadLimit, 'n');
    for (std::size_t length = 0; length <= 2 * typeAheadLimit + 2; ++length) {
        SCOPED_TRACE(std::to_string(length) + " keys of the date before the Ctrl+C");
        const Ended ended = trackPausesDate("Belmont\r" + std::string(length, 'd') + "\x03" "x\r" + more);
        EXPECT_EQ(ended.status, 1);
        EXPECT_EQ(ended.date, "Date? " + std::string(std::min(length, maxAnswerLength), 'd') + "*Break*");
        if (HasFailure()) {
            break;
        }
    }
}

// Prepared answers are no typing to wait for: a pause goes by at once, whether the pipe has ended or
// is held open with nothing in it, and its answers are read on.
TEST(PipedPause, HoldsNothingUpWhetherOrNotThePipeHasEnded)
{
    for (const bool plain : {false, true}) {
        for (const bool ended : {false, true}) {
            SCOPED_TRACE(std::string(plain ? "the plain dialogue" : "the full screen") +
                         (ended ? ", the pipe ended" : ", the pipe held open"));
            test::Pipe keyboard;
            test::Pipe display;
            ASSERT_TRUE(keyboard.write("Belmont\r"));
            if (ended) {
                keyboard.closeWriting();
            }
            const std::unique_ptr<Backend> backend =
                plain ? std::unique_ptr<Backend>(std::make_unique<PlainTerminal>(keyboard.reading(), display.writing(),
                                                                                 utf8Charset()))
                      : std::make_unique<Terminal>(keyboard.reading(), display.writing());
            Console console(*backend);
            const auto start = std::chrono::steady_clock::now();
            (void)askText(console, QuestionId::Track, "Track");
            pause(console, 20);
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds{10});
            backend->finish(Shown{console.screen}, Ending::Completed);
        }
    }
}

}  // namespace
}  // namespace qzm
