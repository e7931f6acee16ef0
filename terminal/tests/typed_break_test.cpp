// Ctrl+C typed at a terminal, as the kernel sends it: SIGINT to the process whose controlling terminal
// it is. The test's own pseudo-terminal is made the controlling terminal of a child process, which
// runs the backend on it and reports the keys it got.
#include "terminal/terminal.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <deque>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "terminal/exit_signals.hpp"
#include "terminal/key_reader.hpp"
#include "testing/headless.hpp"
#include "testing/pseudo_terminal.hpp"

namespace qzm {
namespace {

struct Case {
    const char* name;
    std::string_view typedBefore;  // typed ahead of Ctrl+C
    bool readBefore;               // read by the backend before Ctrl+C, else still unread in the terminal
    std::string_view expected;     // the keys the backend gives then, and what the terminal holds unread
};

int unreadAt(int fd)
{
    int bytes = 0;
    ::ioctl(fd, FIONREAD, &bytes);
    return bytes;
}

void tell(int fd, std::string_view text)
{
    [[maybe_unused]] const ssize_t ignored = ::write(fd, text.data(), text.size());
}

char heard(int fd)
{
    char byte = 0;
    return ::read(fd, &byte, 1) == 1 ? byte : '\0';
}

// The child: the backend on the terminal, made its controlling terminal. Told 'G' when the keys
// before Ctrl+C are typed; says 'R' when its modes are set and 'C' when it has read those keys.
[[noreturn]] void runChild(const test::PseudoTerminal& terminal, const Case& c, int fromParent, int toParent)
{
    ::alarm(20);  // never a test that hangs
    ::setsid();
    const int keyboard = ::open(terminal.name().c_str(), O_RDWR);
    ::ioctl(keyboard, TIOCSCTTY, 0);
    int display[2];
    if (keyboard < 0 || ::pipe(display) != 0) {
        ::_exit(2);
    }
    // A clock that stands still: the start of a sequence stays pending however long the test takes.
    Terminal backend(keyboard, display[1], utf8Charset(), true,
                     [] { return std::chrono::steady_clock::time_point{}; });
    std::deque<Key> queue;
    tell(toParent, "R");
    if (heard(fromParent) != 'G') {
        ::_exit(2);
    }
    if (c.readBefore) {
        while (unreadAt(keyboard) > 0) {
            backend.collectArrivedKeys(queue);
        }
        tell(toParent, "C");
    } else {
        pollfd interrupted{wakeUpDescriptor(), POLLIN, 0};  // until the interrupt has come
        ::poll(&interrupted, 1, -1);
    }
    const WaitOutcome outcome = backend.waitForKeys(queue, Milliseconds{10'000});
    std::string report;
    for (const Key& key : queue) {
        report += keyMarkup(key);
    }
    report += " unread " + std::to_string(unreadAt(keyboard));
    tell(toParent, report);
    backend.restore();
    ::_exit(outcome == WaitOutcome::KeysArrived ? 0 : 3);
}

// A break replaces whatever was typed before it: the keys the backend holds, the start of a sequence
// in its decoder, the keys still unread in the terminal (dropped there too). With nothing typed
// before it, Ctrl+C is the key it always is.
TEST(TypedBreak, ReplacesTheKeysTypedBeforeIt)
{
    for (const Case& c : {
             Case{"keys read", "ab", true, "{Break} unread 0"},
             Case{"the start of a sequence", "\x1b[", true, "{Break} unread 0"},
             Case{"keys unread", "ab", false, "{Break} unread 0"},
             Case{"nothing", "", true, "{CtrlC} unread 0"},
         }) {
        SCOPED_TRACE(c.name);
        test::PseudoTerminal terminal;
        ASSERT_TRUE(terminal.made());
        int toChild[2];
        int toParent[2];
        ASSERT_EQ(::pipe(toChild), 0);
        ASSERT_EQ(::pipe(toParent), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            runChild(terminal, c, toChild[0], toParent[1]);
        }
        ::close(toChild[0]);
        ::close(toParent[1]);
        EXPECT_EQ(heard(toParent[0]), 'R');
        if (c.readBefore) {
            EXPECT_TRUE(terminal.type(c.typedBefore));
            EXPECT_TRUE(terminal.waitUntilUnread(static_cast<int>(c.typedBefore.size())));
            tell(toChild[1], "G");
            EXPECT_EQ(heard(toParent[0]), 'C');
            EXPECT_TRUE(terminal.type("\x03"));
        } else {
            EXPECT_TRUE(terminal.type(std::string(c.typedBefore) + "\x03"));
            tell(toChild[1], "G");
        }
        std::string report;
        for (char byte = heard(toParent[0]); byte != '\0'; byte = heard(toParent[0])) {
            report += byte;
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child's status " << status;
        EXPECT_EQ(report, c.expected);
        ::close(toChild[1]);
        ::close(toParent[0]);
    }
}

// Whether the child ends well within `time`; else it is killed.
bool endedWithin(pid_t child, std::chrono::milliseconds time)
{
    const auto end = std::chrono::steady_clock::now() + time;
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return false;
        }
        ::usleep(1000);
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The child for a paste: the key reader takes the keys as they come until Ctrl+C is among them.
[[noreturn]] void takeKeysUntilCtrlC(const test::PseudoTerminal& terminal, Typing typing, int toParent)
{
    ::setsid();
    const int keyboard = ::open(terminal.name().c_str(), O_RDWR);
    ::ioctl(keyboard, TIOCSCTTY, 0);
    if (keyboard < 0) {
        ::_exit(2);
    }
    KeyReader reader(keyboard, utf8Charset(), typing, std::chrono::steady_clock::now, [](Serve) {});
    std::deque<Key> queue;
    tell(toParent, "R");
    for (;;) {
        if (reader.waitForKeys(queue, Milliseconds{5'000}) != WaitOutcome::KeysArrived) {
            ::_exit(3);
        }
        for (const Key& key : queue) {
            if (isCtrlC(key)) {
                ::_exit(0);  // the modes of the test's own terminal need no undoing
            }
        }
        queue.clear();
    }
}

// Ctrl+C behind a paste reaches the terminal while the key reader reads the paste, keys or lines; it
// drops what the terminal holds then, which must not leave a read waiting for the next key. (Where a
// read could wait, about one paste in fifty did.)
TEST(TypedBreak, BehindAPasteIsSeenWhileThePasteIsRead)
{
    std::string line(99, 'a');
    line += '\n';
    for (Typing typing : {Typing::KeyByKey, Typing::LineByLine}) {
        std::string paste;
        for (int lines = 0; lines < (typing == Typing::KeyByKey ? 200 : 50); ++lines) {
            paste += line;
        }
        paste += '\x03';
        for (int attempt = 1; attempt <= 300; ++attempt) {
            SCOPED_TRACE((typing == Typing::KeyByKey ? "keys, paste " : "lines, paste ") + std::to_string(attempt));
            test::PseudoTerminal terminal;
            ASSERT_TRUE(terminal.made());
            int toParent[2];
            ASSERT_EQ(::pipe(toParent), 0);
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                takeKeysUntilCtrlC(terminal, typing, toParent[1]);
            }
            ::close(toParent[1]);
            EXPECT_EQ(heard(toParent[0]), 'R');
            EXPECT_TRUE(terminal.type(paste));
            const bool ended = endedWithin(child, std::chrono::seconds{5});
            ::close(toParent[0]);
            ASSERT_TRUE(ended) << "Ctrl+C not seen: a read waits for a key that will never come";
        }
    }
}

}  // namespace
}  // namespace qzm
