// The backend on a pseudo-terminal of its own, which the test reads as the user's terminal would be
// written: what a window of 80x23 is sent as the screen changes, and Ctrl+L.
#include "terminal/terminal.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <string>

#include "testing/pseudo_terminal.hpp"

namespace qzm {
namespace {

using test::PseudoTerminal;

constexpr std::string_view notice23 = "Enlarge to 80x23; keys are ignored";
constexpr std::string_view notice24 = "Enlarge to 80x24; keys are ignored";
constexpr std::string_view notice25 = "Enlarge to 80x25; keys are ignored";

bool holds(const std::string& bytes, std::string_view text) { return bytes.find(text) != std::string::npos; }

void put(Screen& screen, int row, std::string_view text)
{
    for (std::size_t at = 0; at < text.size(); ++at) {
        screen.at(row, 1 + static_cast<int>(at)).character = static_cast<std::uint8_t>(text[at]);
    }
}

struct WindowOf80x23 : ::testing::Test {
    PseudoTerminal pty{23, 80};
    void SetUp() override { ASSERT_TRUE(pty.made()); }
    Terminal terminal{pty.keyboard(), pty.keyboard()};
    Screen screen;
};

// The screen is drawn while its rows 24 and 25 are blank on black; the notice names the rows it
// needs once one of them holds more, and stands until they are blank again.
TEST_F(WindowOf80x23, ShowsTheScreenUntilARowBeyondItHoldsSomething)
{
    put(screen, 1, "first");
    terminal.present({screen});
    std::string sent = pty.received();
    EXPECT_TRUE(holds(sent, "first"));
    EXPECT_FALSE(holds(sent, "Enlarge"));

    screen.at(24, 1).background = 4;
    terminal.present({screen});
    EXPECT_TRUE(holds(pty.received(), notice24));
    screen.at(25, 80).character = 'Z';
    terminal.present({screen});
    EXPECT_TRUE(holds(pty.received(), notice25));
    terminal.present({screen});
    EXPECT_EQ(pty.received(), "");  // the notice stands, not sent again

    screen.at(24, 1).background = 0;
    screen.at(25, 80).character = ' ';
    put(screen, 2, "second");
    terminal.present({screen});
    sent = pty.received();
    EXPECT_FALSE(holds(sent, "Enlarge"));
    EXPECT_TRUE(holds(sent, "first"));  // drawn whole after the notice
    EXPECT_TRUE(holds(sent, "second"));
}

TEST_F(WindowOf80x23, CtrlLDrawsTheScreenWholeAndIsNoKeyOfAPause)
{
    put(screen, 1, "first");
    terminal.present({screen});
    (void)pty.received();
    terminal.present({screen});
    EXPECT_EQ(pty.received(), "");

    ASSERT_TRUE(pty.type("\x0c"));
    std::deque<Key> queue;
    EXPECT_EQ(terminal.waitForKeys(queue, Milliseconds{200}), WaitOutcome::TimedOut);
    EXPECT_TRUE(queue.empty());
    const std::string sent = pty.received();
    EXPECT_TRUE(holds(sent, "\x1b[2J"));
    EXPECT_TRUE(holds(sent, "first"));
}

TEST(WindowOfNoKnownSize, IsTakenAs80x24)
{
    PseudoTerminal pty{0, 0};
    ASSERT_TRUE(pty.made());
    Terminal terminal{pty.keyboard(), pty.keyboard()};
    Screen screen;
    screen.at(24, 1).character = 'X';
    terminal.present({screen});
    EXPECT_FALSE(holds(pty.received(), "Enlarge"));
    screen.at(25, 1).character = 'Y';
    terminal.present({screen});
    EXPECT_TRUE(holds(pty.received(), notice25));
}

TEST(WindowOf80x22, ShowsTheNoticeForTheBlankScreen)
{
    PseudoTerminal pty{22, 80};
    ASSERT_TRUE(pty.made());
    Terminal terminal{pty.keyboard(), pty.keyboard()};
    const Screen blank;
    terminal.present({blank});
    EXPECT_TRUE(holds(pty.received(), notice23));
}

}  // namespace
}  // namespace qzm
