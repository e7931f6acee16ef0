// Ctrl+C typed at a terminal, as the kernel sends it: SIGINT to the process whose controlling terminal
// it is. The test's own pseudo-terminal is made the controlling terminal of a child process, which
// runs the backend on it and reports the keys it got.
#include "terminal/terminal.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "terminal/exit_signals.hpp"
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

}  // namespace
}  // namespace qzm
