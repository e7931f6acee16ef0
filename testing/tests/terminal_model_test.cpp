/*
 * Feeds byte strings to the terminal model and checks both what it refuses and what it ends up
 * showing. Two parameterised suites give each string to a fresh model, one with the default rows
 * and one with 24, and compare only whether a fault came out. The two plain tests build a small
 * picture first, make sure no fault occurred, and then read cells back. That order matters because
 * the model interprets nothing after a fault, so its cells would be stale.
 */
#include "testing/terminal_model.hpp"

#include <gtest/gtest.h>

#include <string>

namespace qzm::test {
namespace {

// The model is only as good as what it refuses: bytes that would show the screen on one terminal
// and not on another are faults.
struct Bytes {
    std::string_view what;
    std::string_view bytes;
    bool fault;
};

// GoogleTest finds this by argument-dependent lookup and names a failing case by its label;
// without it the struct would be printed as raw bytes.
void PrintTo(const Bytes& bytes, std::ostream* out) { *out << bytes.what; }

class TerminalModelFaults : public ::testing::TestWithParam<Bytes> {};

TEST_P(TerminalModelFaults, AreTheBytesWhoseEffectTerminalsDisagreeOn)
{
    TerminalModel terminal;
    terminal.feed(GetParam().bytes);
    // Only the presence of a fault is compared; its text goes into the failure message, to tell
    // which bytes the model refused.
    EXPECT_EQ(terminal.fault().has_value(), GetParam().fault) << terminal.fault().value_or("no fault");
}

// Most cases set a colour and a position first, so that the byte under test is the only possible
// fault. The last literal is split because a hex escape takes every hex digit after it, and the A
// would become part of it.
INSTANTIATE_TEST_SUITE_P(TerminalModel, TerminalModelFaults, ::testing::Values(
    Bytes{"text in colours set", "\x1b[0;37;40m\x1b[HAb\xe2\x95\x90", false},
    Bytes{"text before any colour", "\x1b[HA", true},
    Bytes{"a move before any position", "\x1b[0m\x1b[2J\x1b[3C", true},
    Bytes{"a move on after column 80", "\x1b[0m\x1b[1;80HA\bB", true},
    Bytes{"a position after column 80", "\x1b[0m\x1b[1;80HA\x1b[2HB", false},
    Bytes{"a move after a scroll region", "\x1b[0m\x1b[H\x1b[2;9r\x1b[B", true},
    Bytes{"a line feed away from column 1", "\x1b[0m\x1b[1;5H\nA", true},
    Bytes{"a line feed at column 1", "\x1b[0m\x1b[1;5H\r\nA", false},
    Bytes{"a sequence the encoder never sends", "\x1b[?1049h", true},
    Bytes{"a raw control byte", "\x1b[0m\x1b[H\x07", true},
    Bytes{"a UTF-8 character in two writes", "\x1b[0m\x1b[H\xe2\x95", false},
    Bytes{"a UTF-8 character broken", "\x1b[0m\x1b[H\xe2" "A", true}));

// A terminal of 24 rows: whatever would reach row 25 is a fault, even where a real terminal would
// stop the cursor on row 24.
class ShorterTerminalFaults : public ::testing::TestWithParam<Bytes> {};

TEST_P(ShorterTerminalFaults, AreTheBytesThatReachPastItsLastRow)
{
    TerminalModel terminal(false, 24);
    terminal.feed(GetParam().bytes);
    EXPECT_EQ(terminal.fault().has_value(), GetParam().fault) << terminal.fault().value_or("no fault");
}

// The moves down start on row 20: 4 rows reach row 24, which exists, and 5 reach row 25, which
// does not.
INSTANTIATE_TEST_SUITE_P(TerminalModel, ShorterTerminalFaults, ::testing::Values(
    Bytes{"a position on the last row", "\x1b[0m\x1b[24;5HA", false},
    Bytes{"a position past the last row", "\x1b[0m\x1b[25;5HA", true},
    Bytes{"a move down to the last row", "\x1b[0m\x1b[20H\x1b[4B", false},
    Bytes{"a move down past the last row", "\x1b[0m\x1b[20H\x1b[5B", true},
    Bytes{"a scroll region to the last row", "\x1b[0m\x1b[2;24r", false},
    Bytes{"a scroll region past the last row", "\x1b[0m\x1b[2;25r", true},
    Bytes{"erases to the end of the screen", "\x1b[0m\x1b[24H\x1b[J\x1b[2J", false}));

TEST(TerminalModel, ScrollsTheRegionAndFillsWhatComesInWithTheCurrentBackground)
{
    TerminalModel terminal;
    terminal.feed("\x1b[0;37;40m\x1b[2J\x1b[HA\x1b[2HB\x1b[3HC\x1b[4HD");
    // The cursor is placed again after the region is set, since setting it leaves the position
    // unknown. The line feed on row 3, the region's bottom, drops B, moves C up to row 2 and fills
    // row 3 with background 1.
    terminal.feed("\x1b[44m\x1b[2;3r\x1b[3H\n\x1b[r");
    ASSERT_FALSE(terminal.fault()) << *terminal.fault();
    EXPECT_EQ(terminal.at(1, 1).character, U'A');
    EXPECT_EQ(terminal.at(2, 1).character, U'C');
    EXPECT_EQ(terminal.at(3, 1).character, U' ');
    EXPECT_EQ(terminal.at(3, 1).pen.background, 1);
    EXPECT_EQ(terminal.at(4, 1).character, U'D');
}

TEST(TerminalModel, ErasesFromTheCursorToTheEndsItIsTold)
{
    struct Erase {
        std::string_view sequence;
        std::string_view row3;  // columns 1-6 after the erase, the cursor on column 3
    };
    for (const Erase& erase : {Erase{"\x1b[K", "ab    "}, Erase{"\x1b[1K", "   def"}, Erase{"\x1b[2K", "      "},
                               Erase{"\x1b[2X", "ab  ef"}, Erase{"\x1b[J", "ab    "}}) {
        TerminalModel terminal;
        // The zz on rows 2 and 4 show whether an erase spills over. The cursor ends on the c, so
        // erasing two characters takes c and d and leaves "ab  ef".
        terminal.feed("\x1b[0;37;40m\x1b[2J\x1b[2Hzz\x1b[3Habcdef\x1b[4Hzz\x1b[3;3H");
        terminal.feed(erase.sequence);
        ASSERT_FALSE(terminal.fault()) << *terminal.fault();
        std::u32string row;
        for (int column = 1; column <= 6; ++column) row += terminal.at(3, column).character;
        std::u32string expected(erase.row3.begin(), erase.row3.end());
        // substr(1) drops the escape character, which would garble the message.
        EXPECT_TRUE(row == expected) << erase.sequence.substr(1);
        const bool belowErased = erase.sequence == "\x1b[J";
        EXPECT_EQ(terminal.at(4, 1).character, belowErased ? U' ' : U'z') << erase.sequence.substr(1);
        EXPECT_EQ(terminal.at(2, 1).character, U'z') << erase.sequence.substr(1);
    }
}

}  // namespace
}  // namespace qzm::test
