// The backend on pipes, as with answers prepared in a file, and on a pseudo-terminal of the test's
// own as the keyboard. (The user's terminal is left to the tmux tests: these never touch its modes.)
#include "terminal/terminal.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <thread>


#include "testing/headless.hpp"
#include "testing/pipe.hpp"
#include "testing/pseudo_terminal.hpp"

namespace qzm {
namespace {

using test::Pipe;

std::vector<Key> keysIn(const std::deque<Key>& queue) { return {queue.begin(), queue.end()}; }

Milliseconds since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration_cast<Milliseconds>(std::chrono::steady_clock::now() - start);
}

struct PipedTerminal : ::testing::Test {
    Pipe keyboard;
    Pipe display;
    Terminal terminal{keyboard.reading(), display.writing()};
    std::deque<Key> queue;
};

TEST_F(PipedTerminal, ReadsPreparedAnswersAsTypedKeysWithCrLfAsOneEnter)
{
    ASSERT_TRUE(keyboard.write("Ab\r\n\xc3\xa9\n"));
    EXPECT_EQ(terminal.waitForKeys(queue, std::nullopt), WaitOutcome::KeysArrived);
    EXPECT_EQ(keysIn(queue), parseKeys("Ab{Enter}\xc3\xa9\n"));
}

TEST_F(PipedTerminal, DrawsNothingWhenTheOutputIsNoTerminal)
{
    Screen screen;
    screen.at(1, 1).character = 'X';
    terminal.present({screen});
    EXPECT_EQ(display.readAll(), "");
}

TEST_F(PipedTerminal, APauseRunsOutWithoutAKeyOrEndsAtTheFirstOneAndLeavesItQueued)
{
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(terminal.waitForKeys(queue, Milliseconds{30}), WaitOutcome::TimedOut);
    EXPECT_GE(since(start), Milliseconds{30});
    ASSERT_TRUE(keyboard.write("y"));
    EXPECT_EQ(terminal.waitForKeys(queue, Milliseconds{10'000}), WaitOutcome::KeysArrived);
    EXPECT_LT(since(start), Milliseconds{5'000});
    EXPECT_EQ(keysIn(queue), parseKeys("y"));
}

// Ctrl+L redraws: it is no key, so a pause runs out past it, and the keys around it come as typed.
TEST_F(PipedTerminal, CtrlLIsNoKeyForAPauseOrAnAnswer)
{
    ASSERT_TRUE(keyboard.write("\x0c"));
    EXPECT_EQ(terminal.waitForKeys(queue, Milliseconds{30}), WaitOutcome::TimedOut);
    EXPECT_TRUE(queue.empty());
    ASSERT_TRUE(keyboard.write("4\x0c" "6\r"));
    while (queue.size() < 3 && terminal.waitForKeys(queue, Milliseconds{10'000}) == WaitOutcome::KeysArrived) {
    }
    EXPECT_EQ(keysIn(queue), parseKeys("46{Enter}"));
}

TEST_F(PipedTerminal, CollectingArrivedKeysNeverWaits)
{
    terminal.collectArrivedKeys(queue);
    EXPECT_TRUE(queue.empty());
    ASSERT_TRUE(keyboard.write("12"));
    terminal.collectArrivedKeys(queue);
    EXPECT_EQ(keysIn(queue), parseKeys("12"));
}

// Answers piped in far beyond the limit: the queue never holds more than the limit, a pause still
// ends while more input waits than it takes, and every key comes in order.
TEST_F(PipedTerminal, HoldsAtMostTheLimitOfKeysAndLeavesTheRestInTheInputInOrder)
{
    std::string typed;
    for (std::size_t i = 0; i < 3 * typeAheadLimit; ++i) {
        typed += static_cast<char>('a' + i % 26);
    }
    ASSERT_TRUE(keyboard.write(typed));
    terminal.collectArrivedKeys(queue);
    EXPECT_LE(queue.size(), typeAheadLimit);
    EXPECT_EQ(terminal.waitForKeys(queue, Milliseconds{10'000}), WaitOutcome::KeysArrived);
    std::string taken;
    while (taken.size() < typed.size()) {
        ASSERT_LE(queue.size(), typeAheadLimit);
        if (queue.empty()) {
            ASSERT_EQ(terminal.waitForKeys(queue, std::nullopt), WaitOutcome::KeysArrived);
        }
        taken += static_cast<char>(queue.front().code);
        queue.pop_front();
        terminal.collectArrivedKeys(queue);
    }
    EXPECT_EQ(taken, typed);
}

TEST_F(PipedTerminal, EscapeAloneIsEscOnceNoOtherByteFollowsWithinTheTimeout)
{
    ASSERT_TRUE(keyboard.write("\x1b"));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(terminal.waitForKeys(queue, std::nullopt), WaitOutcome::KeysArrived);
    EXPECT_GE(since(start), escapeTimeout - Milliseconds{1});
    EXPECT_EQ(keysIn(queue), parseKeys("{Esc}"));
}

TEST_F(PipedTerminal, TheEndOfTheInputGivesTheLastKeysAndThenInputEnded)
{
    ASSERT_TRUE(keyboard.write("n\x1b"));
    keyboard.closeWriting();
    EXPECT_EQ(terminal.waitForKeys(queue, std::nullopt), WaitOutcome::KeysArrived);
    while (queue.size() < 2 && terminal.waitForKeys(queue, std::nullopt) == WaitOutcome::KeysArrived) {
    }
    EXPECT_EQ(keysIn(queue), parseKeys("n{Esc}"));
    EXPECT_EQ(terminal.waitForKeys(queue, std::nullopt), WaitOutcome::InputEnded);
    EXPECT_EQ(terminal.waitForKeys(queue, Milliseconds{1000}), WaitOutcome::InputEnded);
}

// A pause by the terminal's own clock, here a test's: every reading of it is a second later. The
// pause runs out without a real second passing.
TEST(TerminalClock, APauseRunsOutByTheClockGiven)
{
    Pipe keyboard;
    Pipe display;
    std::chrono::steady_clock::time_point now{};
    Terminal terminal(keyboard.reading(), display.writing(), utf8Charset(), true, [&] {
        now += std::chrono::seconds(1);
        return now;
    });
    std::deque<Key> queue;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(terminal.waitForKeys(queue, Milliseconds{2000}), WaitOutcome::TimedOut);
    EXPECT_LT(since(start), Milliseconds{1000});
    EXPECT_TRUE(queue.empty());
}

// Esc and the bytes of a sequence: a byte within the escape timeout, by the terminal's clock, joins the
// sequence; after it, Esc is a key of its own.
TEST(TerminalClock, EscapeIsDecidedByTheClockGiven)
{
    struct Case {
        Milliseconds quiet;
        std::string_view expected;
    };
    for (const Case& c : {Case{escapeTimeout - Milliseconds{1}, "{Up}"}, Case{escapeTimeout, "{Esc}[A"}}) {
        SCOPED_TRACE(c.quiet.count());
        Pipe keyboard;
        Pipe display;
        std::chrono::steady_clock::time_point now{};
        Terminal terminal(keyboard.reading(), display.writing(), utf8Charset(), true,
                          [&] { return now; });
        std::deque<Key> queue;
        ASSERT_TRUE(keyboard.write("\x1b"));
        terminal.collectArrivedKeys(queue);
        EXPECT_TRUE(queue.empty());
        now += c.quiet;
        terminal.collectArrivedKeys(queue);
        ASSERT_TRUE(keyboard.write("[A"));
        terminal.collectArrivedKeys(queue);
        EXPECT_EQ(keysIn(queue), parseKeys(c.expected));
    }
}

struct TypedTerminal : ::testing::Test {
    test::PseudoTerminal keyboard;
    Pipe display;
    Terminal terminal{keyboard.keyboard(), display.writing()};
    std::deque<Key> queue;
};

// The keys typed ahead of a pause do not shorten it: neither one still unread in the terminal when
// the pause began, nor a paste beyond the room in the queue. A key typed during the pause ends it.
TEST_F(TypedTerminal, KeysTypedAheadOfAPauseDoNotEndItButANewOneDoes)
{
    ASSERT_TRUE(keyboard.made());
    ASSERT_TRUE(keyboard.type("abc") && keyboard.waitUntilUnread(3));
    terminal.collectArrivedKeys(queue);
    ASSERT_TRUE(keyboard.type("d") && keyboard.waitUntilUnread(1));
    EXPECT_EQ(terminal.waitForKeys(queue, Milliseconds{30}), WaitOutcome::TimedOut);
    EXPECT_EQ(keysIn(queue), parseKeys("abcd"));

    std::thread typist([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_TRUE(keyboard.type("e"));
    });
    EXPECT_EQ(terminal.waitForKeys(queue, Milliseconds{10'000}), WaitOutcome::KeysArrived);
    typist.join();
    EXPECT_EQ(keysIn(queue), parseKeys("abcde"));

    queue.clear();
    const std::string paste(3 * typeAheadLimit, 'x');
    ASSERT_TRUE(keyboard.type(paste) && keyboard.waitUntilUnread(static_cast<int>(paste.size())));
    terminal.collectArrivedKeys(queue);
    EXPECT_EQ(terminal.waitForKeys(queue, Milliseconds{30}), WaitOutcome::TimedOut);
    EXPECT_EQ(queue.size(), typeAheadLimit);
}

}  // namespace
}  // namespace qzm
