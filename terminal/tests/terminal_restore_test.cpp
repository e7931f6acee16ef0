// The restore on pipes standing in for the terminal: what it writes, and that every way out runs it.
#include "terminal/terminal_restore.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <exception>
#include <string>
#include <thread>

#include <pthread.h>

#include <fcntl.h>
#include <unistd.h>

#include "terminal/exit_signals.hpp"
#include "testing/pseudo_terminal.hpp"

namespace qzm {
namespace {

class TerminalRestore : public ::testing::Test {
protected:
    TerminalRestore()
    {
        EXPECT_EQ(::pipe(ends_), 0);
        ::fcntl(ends_[0], F_SETFL, O_NONBLOCK);  // our own pipe: a test must not hang on it
    }
    ~TerminalRestore() override
    {
        restoreTerminal();
        ::close(ends_[0]);
        ::close(ends_[1]);
    }

    int terminal() const { return ends_[1]; }
    int reading() const { return ends_[0]; }

    std::string written()
    {
        std::string bytes;
        char buffer[256];
        for (ssize_t got; (got = ::read(ends_[0], buffer, sizeof buffer)) > 0;) {
            bytes.append(buffer, static_cast<std::size_t>(got));
        }
        return bytes;
    }

private:
    int ends_[2] = {-1, -1};
};

TEST_F(TerminalRestore, UndoesEveryModeInReverseOrderOnceAndOnlyOnce)
{
    setTerminalMode(terminal(), "<screen>", "</screen>");
    setTerminalMode(terminal(), "<wrap>", "</wrap>");
    rememberUndo(terminal(), "</colours>");
    EXPECT_EQ(written(), "<screen><wrap>");
    restoreTerminal();
    EXPECT_EQ(written(), "</colours></wrap></screen>");
    restoreTerminal();
    EXPECT_EQ(written(), "");
}

// What was typed and not read goes with the restore: it must not reach the shell as a command. A
// restore before qzm sets its modes again at once (after a continue) keeps it for qzm.
TEST(TerminalRestoreOfInput, DropsWhatWasTypedAndNotReadUnlessItIsKept)
{
    struct Case {
        UnreadInput unread;
        int left;
    };
    for (const Case& c : {Case{UnreadInput::Dropped, 0}, Case{UnreadInput::Kept, 3}}) {
        SCOPED_TRACE(c.left);
        test::PseudoTerminal terminal;
        ASSERT_TRUE(terminal.made());
        termios saved{};
        ASSERT_EQ(::tcgetattr(terminal.keyboard(), &saved), 0);
        rememberTermios(terminal.keyboard(), saved);
        ASSERT_TRUE(terminal.type("ls\r") && terminal.waitUntilUnread(3));
        restoreTerminal(c.unread);
        EXPECT_EQ(terminal.unread(), c.left);
    }
}

TEST_F(TerminalRestore, ModesSetAgainAfterARestoreAreUndoneAgain)
{
    setTerminalMode(terminal(), "<screen>", "</screen>");
    restoreTerminal();
    setTerminalMode(terminal(), "<screen>", "</screen>");
    restoreTerminal();
    EXPECT_EQ(written(), "<screen></screen><screen></screen>");
}

// A stop while a frame waits on a terminal that takes no more: the restore comes first, the sequence
// that the frame may have cut is cancelled before it, and the rest of the frame is dropped.
int readingEnd = -1;
void makeRoomAndRestore(int)
{
    char room[4096];
    [[maybe_unused]] const ssize_t ignored = ::read(readingEnd, room, sizeof room);
    restoreTerminal();
}

TEST_F(TerminalRestore, AFrameThatWaitsForRoomIsDroppedByARestoreThatCancelsItsSequenceFirst)
{
    setTerminalMode(terminal(), "<raw>", "</raw>");
    ::fcntl(terminal(), F_SETFL, O_NONBLOCK);  // as qzm's own writer is
    const std::string filler(4096, 'f');
    while (::write(terminal(), filler.data(), filler.size()) > 0) {
    }
    struct sigaction handler {};
    struct sigaction before {};
    handler.sa_handler = makeRoomAndRestore;
    sigemptyset(&handler.sa_mask);
    sigaction(SIGUSR1, &handler, &before);
    readingEnd = reading();
    const pthread_t writer = ::pthread_self();
    std::thread stopper([writer] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ::pthread_kill(writer, SIGUSR1);
    });
    EXPECT_FALSE(writeFrame(terminal(), std::string(100, 'x')));
    stopper.join();
    sigaction(SIGUSR1, &before, nullptr);
    const std::string bytes = written();
    EXPECT_EQ(bytes.substr(bytes.find_last_of('f') + 1), "\x18</raw>");
}

using TerminalRestoreDeathTest = TerminalRestore;

TEST_F(TerminalRestoreDeathTest, ACrashASignalToEndAndStdTerminateRestoreAndThenEndAsTheyWould)
{
    GTEST_FLAG_SET(death_test_style, "fast");  // the child shares the pipe
    struct Ending {
        void (*end)();
        int signal;
    };
    const Ending endings[] = {
        {[] { std::raise(SIGSEGV); }, SIGSEGV},
        {[] { std::raise(SIGTERM); }, SIGTERM},
        {[] { std::terminate(); }, SIGABRT},
    };
    for (const Ending& ending : endings) {
        EXPECT_EXIT(
            {
                installExitHandlers();
                setTerminalMode(terminal(), "<raw>", "</raw>");
                ending.end();
            },
            ::testing::KilledBySignal(ending.signal), "");
        EXPECT_EQ(written(), "<raw></raw>") << "ended by signal " << ending.signal;
    }
}

}  // namespace
}  // namespace qzm
