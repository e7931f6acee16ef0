#include "terminal/frame_encoder.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "screen/screen.hpp"
#include "terminal/frame_ways.hpp"
#include "testing/encoder_property.hpp"
#include "testing/headless.hpp"
#include "testing/screen_changes.hpp"
#include "testing/terminal_model.hpp"

namespace qzm {
namespace {

// The colours come before the erase because many terminals fill erased cells with the background
// in force at that moment.
constexpr std::string_view clearInBlankColours = "\x1b[0;37;40m\x1b[2J";

// Rows and columns count from 1. The defaults, 7 on 0 without blinking, are the colours of a
// cleared cell. The cell is set directly, so the screen's own cursor stays where it was.
void put(Screen& screen, int row, int column, std::uint8_t character, std::uint8_t foreground = 7,
         std::uint8_t background = 0, bool blink = false)
{
    screen.at(row, column) = Cell{character, foreground, background, blink};
}

// A frame already on the terminal, and the bytes of the next one.
struct Terminal {
    // Carries the cursor, colours and cells known from earlier frames. A test that needs other
    // abilities or fewer rows sets them here before the frame they are to affect.
    ShownFrame shown;
    // Updates `shown` as well as returning the bytes, so a call whose result is dropped still
    // counts: it sets the baseline for the next comparison.
    std::string frame(const Screen& screen) { return encodeFrame(shown, screen); }
};

TEST(FrameEncoder, TheFirstFrameClearsInTheBlankColoursAndThenSendsOnlyWhatIsNotBlank)
{
    Terminal terminal;
    Screen screen;
    EXPECT_EQ(terminal.frame(screen), clearInBlankColours);
    EXPECT_EQ(terminal.frame(screen), "");
}

TEST(FrameEncoder, AChangedCellIsOneMoveAtMostOneColourChangeAndItsGlyph)
{
    Terminal terminal;
    Screen screen;
    terminal.frame(screen);
    put(screen, 10, 20, 'X', 14);
    // Foreground 14 becomes 93; the background is still 0, so no code is sent for it.
    EXPECT_EQ(terminal.frame(screen), "\x1b[10;20H\x1b[93mX");
    put(screen, 10, 21, 'Y', 14);
    EXPECT_EQ(terminal.frame(screen), "Y");  // the cursor is there and the colour is set already
    put(screen, 11, 22, 205, 14);
    // Y left the cursor in column 22 of row 10, straight above the new cell. Three bytes go down a
    // row, where the full position would take eight.
    EXPECT_EQ(terminal.frame(screen), "\x1b[B\xe2\x95\x90");  // one row down is shorter than a position
    put(screen, 11, 20, 'W', 14);
    // The cursor stands in column 23 after the double line; three backspaces are a byte shorter
    // than the sequence for three columns left.
    EXPECT_EQ(terminal.frame(screen), "\b\b\bW");  // and three columns back by backspaces
    put(screen, 1, 1, 'Z', 15, 1);
    EXPECT_EQ(terminal.frame(screen), "\x1b[H\x1b[97;44mZ");
}

TEST(FrameEncoder, ABlankInAnotherForegroundLooksTheSameAndIsNotSentAgain)
{
    Terminal terminal;
    Screen screen;
    terminal.frame(screen);
    // These forty cells differ from the cleared ones in foreground alone, which a blank does not
    // show, so the next frame goes straight to column 41.
    for (int column = 1; column <= 40; ++column) put(screen, 7, column, ' ', 14);
    put(screen, 7, 41, 'X', 14);
    EXPECT_EQ(terminal.frame(screen), "\x1b[7;41H\x1b[93mX");
    put(screen, 7, 40, ' ', 14, 1);  // a blank on blue is a change
    // From column 42 it is two back to column 40. The foreground 93 is still in force, so the
    // background goes alone.
    EXPECT_EQ(terminal.frame(screen), "\b\b\x1b[44m ");
}

TEST(FrameEncoder, ALongRunOfBlanksIsErasedInItsBackgroundRatherThanWritten)
{
    Terminal terminal;
    Screen screen;
    terminal.frame(screen);
    put(screen, 2, 21, 186, 14, 1);
    for (int column = 22; column <= 56; ++column) put(screen, 2, column, ' ', 14, 1);
    put(screen, 2, 57, 186, 14, 1);
    // Columns 22 to 56 are 35 blanks. The erase leaves the cursor where it is, so a move of 35
    // columns must follow before the second bar: ten bytes together instead of 35 spaces.
    EXPECT_EQ(terminal.frame(screen), "\x1b[2;21H\x1b[93;44m\xe2\x95\x91\x1b[35X\x1b[35C\xe2\x95\x91");
    for (int column = 22; column <= 24; ++column) put(screen, 2, column, 'a', 14, 1);
    terminal.frame(screen);
    for (int column = 22; column <= 24; ++column) put(screen, 2, column, ' ', 14, 1);
    EXPECT_EQ(terminal.frame(screen), "\b\b\b   ") << "a short run is cheaper written";
}

TEST(FrameEncoder, AShortGapInTheSameColoursIsWrittenAgainRatherThanSkipped)
{
    Terminal terminal;
    Screen screen;
    put(screen, 1, 1, 'A');
    put(screen, 1, 4, 'B');
    put(screen, 2, 1, 'C');
    put(screen, 2, 2, 186);
    put(screen, 2, 3, 186);
    put(screen, 2, 6, 'D');
    terminal.frame(screen);
    put(screen, 1, 1, 'a');
    put(screen, 1, 4, 'b');
    put(screen, 2, 1, 'c');
    // The first frame left the cursor after D in row 2, and the update starts there with a
    // carriage return. From column 2 to 6 a move takes four bytes, while two double lines of three
    // bytes and two blanks would take eight. In row 1 the two blanks take two bytes against four
    // for a move.
    put(screen, 2, 6, 'd');
    // Two blanks cost less than a move; the double lines in row 2 cost more than a move.
    EXPECT_EQ(terminal.frame(screen), "\rc\x1b[4Cd\x1b[Ha  b");
}

TEST(FrameEncoder, BlanksToTheEndOfARowOrOfTheScreenAreOneErase)
{
    // The text is 21 characters long, so a span ending at column 21 reaches the last character of
    // its row, and all behind it is blank already. That is what allows an erase to the end of the
    // row or screen; the span ending at column 12 has text behind it and needs a counted erase.
    struct Case {
        std::string_view what;
        int lastRow;  // the cells from column `fromColumn` of row 3 to column `toColumn` of this row become blanks
        int fromColumn;
        int toColumn;
        std::string_view sent;
    };
    // Rows 3 and 4 hold "Belmont Park 12345678"; the cursor is left after row 4.
    for (const Case& erase : {Case{"the end of a row", 3, 14, 21, "\x1b[3;14H\x1b[K"},
                              Case{"a span inside a row", 3, 2, 12, "\x1b[3;2H\x1b[11X"},
                              Case{"three blanks", 3, 19, 21, "\x1b[A\b\b\b   "},
                              Case{"the end of the screen", 4, 1, 21, "\x1b[3H\x1b[J"}}) {
        Terminal terminal;
        Screen screen;
        for (int row : {3, 4}) {
            locate(screen, row, 1);
            for (char character : std::string_view("Belmont Park 12345678")) writeCharacter(screen, character);
        }
        terminal.frame(screen);
        for (int row = 3; row <= erase.lastRow; ++row) {
            // Row 3 starts at the case's own column, a later row at column 1: with lastRow 4 this
            // blanks both rows whole.
            for (int column = row == 3 ? erase.fromColumn : 1; column <= erase.toColumn; ++column) {
                put(screen, row, column, ' ');
            }
        }
        EXPECT_EQ(terminal.frame(screen), erase.sent) << erase.what;
    }
}

TEST(FrameEncoder, AViewportScrolledUpIsScrolledInARegionThatIsResetAfterwards)
{
    Terminal terminal;
    Screen screen;
    setViewport(screen, 5, 20);
    for (int row = 5; row <= 20; ++row) {
        locate(screen, row, 1);
        for (char character : "Race " + std::to_string(row) + " Belmont Park") writeCharacter(screen, character);
    }
    terminal.frame(screen);
    locate(screen, 20, 1);
    // The cursor is on the viewport's last row, so each of the two line ends scrolls rows 5 to 20
    // up by one.
    lineEnd(screen);
    lineEnd(screen);
    writeCharacter(screen, 'N');
    // The two newlines scroll because they are sent on the bottom row of the region. Setting or
    // resetting the region sends the cursor home, so row 20 must be addressed again before N.
    EXPECT_EQ(terminal.frame(screen), "\x1b[5;20r\x1b[20H\n\n\x1b[r\x1b[20HN");
}

TEST(FrameEncoder, APlaceReachedOftenIsSavedAndReachedAgainByRestoringTheCursor)
{
    Terminal terminal;
    Screen screen;
    // With a visible cursor each frame has to end at row 20, column 70, so the changed cell must
    // be reached afresh in the next one.
    screen.cursorVisible = true;
    locate(screen, 20, 70);
    std::vector<std::string> sent;
    for (const char letter : std::string_view("abcd")) {
        put(screen, 5, 10, static_cast<std::uint8_t>(letter));
        sent.push_back(terminal.frame(screen));
    }
    EXPECT_EQ(sent[1], "\x1b[5;10Hb\x1b[20;70H");
    // The literal is split after the escape byte because a hex escape takes in all hex digits that
    // follow: 7 and c would become part of it.
    EXPECT_EQ(sent[2], "\x1b[5;10H\x1b" "7c\x1b[20;70H") << "the third time it is saved";
    // Then restored; the cursor's place, reached by a position once more than it, is saved in turn.
    EXPECT_EQ(sent[3], "\x1b" "8d\x1b[20;70H\x1b" "7");
}

// The palette numbers have blue as 1 and red as 4, the SGR codes the other way round, so 1 becomes
// 34 and 4 becomes 31. Foregrounds from 8 on use the bright codes: 14 is 8 + 6, and as 6 becomes
// 33, 14 becomes 93.
struct ColourCase {
    int foreground;
    int background;
    bool blink;
    std::string_view sgr;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ColourCase; a failing case is then named by its colours.
void PrintTo(const ColourCase& colour, std::ostream* out)
{
    *out << colour.foreground << " on " << colour.background << (colour.blink ? " blinking" : "");
}

class Colours : public ::testing::TestWithParam<ColourCase> {};

TEST_P(Colours, PcPaletteNumbersBecomeTheirSgrCodes)
{
    const ColourCase colour = GetParam();
    Terminal terminal;
    Screen screen;
    terminal.frame(screen);
    put(screen, 1, 1, 'A', static_cast<std::uint8_t>(colour.foreground), static_cast<std::uint8_t>(colour.background),
        colour.blink);
    EXPECT_EQ(terminal.frame(screen), "\x1b[H\x1b[" + std::string(colour.sgr) + "mA");
}

// The blank colours are 7 on 0, so only what differs from them is sent.
INSTANTIATE_TEST_SUITE_P(FrameEncoder, Colours, ::testing::Values(
    ColourCase{0, 0, false, "30"}, ColourCase{1, 0, false, "34"}, ColourCase{2, 0, false, "32"},
    ColourCase{3, 0, false, "36"}, ColourCase{4, 0, false, "31"}, ColourCase{5, 0, false, "35"},
    ColourCase{6, 0, false, "33"}, ColourCase{8, 0, false, "90"}, ColourCase{9, 0, false, "94"},
    ColourCase{10, 0, false, "92"}, ColourCase{11, 0, false, "96"}, ColourCase{12, 0, false, "91"},
    ColourCase{13, 0, false, "95"}, ColourCase{14, 0, false, "93"}, ColourCase{15, 0, false, "97"},
    ColourCase{7, 1, false, "44"}, ColourCase{7, 3, false, "46"}, ColourCase{7, 4, false, "41"},
    ColourCase{7, 6, false, "43"}, ColourCase{7, 7, false, "47"}, ColourCase{15, 1, true, "97;44;5"}));

TEST(FrameEncoder, BlinkingEndsWithItsOwnCodeAndNoReset)
{
    Terminal terminal;
    Screen screen;
    put(screen, 3, 21, 'Q', 15, 1, true);
    put(screen, 3, 22, 'U', 14, 1);
    // From Q to U the background 44 stays in force. A full reset would end the blinking too, but
    // would make the background due again.
    EXPECT_EQ(terminal.frame(screen), std::string(clearInBlankColours) + "\x1b[3;21H\x1b[97;44;5mQ\x1b[93;25mU");
}

TEST(FrameEncoder, EveryCodePage437ByteIsShownAsAGlyphAndNoControlByteReachesTheTerminal)
{
    Terminal terminal;
    Screen screen;
    for (int byte = 0; byte < 256; ++byte) {
        // Fills the rows in byte order: byte 80 starts row 2, and byte 255 lands on row 4, column
        // 16.
        put(screen, 1 + byte / 80, 1 + byte % 80, static_cast<std::uint8_t>(byte));
    }
    std::string text = terminal.frame(screen);
    // Removes the escape sequences so that only glyph bytes are left to check. The search for the
    // final letter starts two bytes on, past the escape and its bracket, so sequences of that form
    // are expected here.
    for (std::size_t escape = text.find('\x1b'); escape != std::string::npos; escape = text.find('\x1b')) {
        const std::size_t final =
            text.find_first_of("@ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz~", escape + 2);
        text.erase(escape, final - escape + 1);
    }
    for (char byte : text) {
        // The cast matters: the bytes of UTF-8 glyphs are above 0x7F and would be negative where
        // char is signed.
        EXPECT_TRUE(static_cast<unsigned char>(byte) >= 0x20 && byte != 0x7F) << "byte " << int(byte);
    }
    EXPECT_EQ(text.substr(0, 3), "\xe2\x98\xba");          // 0 is a blank like the cleared cell; 1 a smiling face
    EXPECT_NE(text.find("\xe2\x99\xaa"), std::string::npos);  // 13 as a note
    EXPECT_NE(text.find("\xe2\x8c\x82"), std::string::npos);  // 127 as a house
}

TEST(FrameEncoder, ACharacterTheLocaleCannotShowGoesAsAnAsciiStandIn)
{
    struct Case {
        const char* charset;
        std::string shown;  // of double corner, double line, double bar, e acute, light shade, alpha
    };
    const Case cases[] = {
        {"ANSI_X3.4-1968", "+=|e#a"},
        {"ISO-8859-1", "+=|\xE9#a"},
        {"UTF-8", "\u2554\u2550\u2551\u00E9\u2591\u03B1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.charset);
        const TerminalAbilities abilities{terminalGlyphs(charsetNamed(c.charset)), true};
        Terminal terminal;
        terminal.shown = ShownFrame(abilities);
        Screen screen;
        terminal.frame(screen);
        int column = 1;
        for (std::uint8_t character : {201, 205, 186, 130, 176, 224}) put(screen, 1, column++, character);
        EXPECT_EQ(terminal.frame(screen), "\x1b[H" + c.shown);
    }
    const TerminalAbilities ascii{terminalGlyphs(charsetNamed("ANSI_X3.4-1968")), true};
    Terminal terminal;
    terminal.shown = ShownFrame(ascii);
    Screen screen;
    for (int byte = 0; byte < 256; ++byte) put(screen, 1 + byte / 80, 1 + byte % 80, static_cast<std::uint8_t>(byte));
    for (char byte : terminal.frame(screen)) {
        EXPECT_LT(static_cast<unsigned char>(byte), 0x80) << "no byte beyond ASCII";
    }
}

TEST(FrameEncoder, WithoutColoursOnlyTheResetAndBlinkingAreSent)
{
    TerminalAbilities noColours;
    noColours.colour = false;
    Terminal terminal;
    terminal.shown = ShownFrame(noColours);
    Screen screen;
    put(screen, 3, 21, 'Q', 15, 1, true);
    put(screen, 3, 22, 'U', 14, 1);
    EXPECT_EQ(terminal.frame(screen), "\x1b[0m\x1b[2J\x1b[3;21H\x1b[5mQ\x1b[25mU");
}

TEST(FrameEncoder, AfterTheLastColumnTheCursorIsPlacedAfresh)
{
    Terminal terminal;
    Screen screen;
    terminal.frame(screen);
    put(screen, 3, 80, 'X');
    put(screen, 4, 1, 'Y');
    put(screen, 25, 80, 'Z');
    // After a glyph in column 80 a terminal may hold the cursor there until the next character
    // wraps it. A relative move from such a place is unreliable, so Y gets a position although it
    // is the very next cell.
    EXPECT_EQ(terminal.frame(screen), "\x1b[3;80HX\x1b[4HY\x1b[25;80HZ");
}

TEST(FrameEncoder, TheCursorShowsOnlyWhileWantedInTheShapeOfTheEditingMode)
{
    Terminal terminal;
    Screen screen;
    terminal.frame(screen);
    screen.cursorVisible = true;
    screen.cursorRow = 5;
    screen.cursorColumn = 81;  // just past a full row: shown on column 80
    // Position and shape are sent before the cursor is shown, so it does not appear elsewhere
    // first. Shape 4 is the underline, 2 below the block.
    EXPECT_EQ(terminal.frame(screen), "\x1b[5;80H\x1b[4 q\x1b[?25h");
    screen.cursorShape = CursorShape::LowerHalf;
    EXPECT_EQ(terminal.frame(screen), "\x1b[2 q");
    screen.cursorVisible = false;
    put(screen, 5, 80, 'X');
    // The cursor already stands on row 5, column 80, so X needs no move.
    EXPECT_EQ(terminal.frame(screen), "\x1b[?25lX");  // hidden before anything is drawn
}

struct SmallTerminal {
    int rows;
    int columns;
    std::string_view shown;
};

void PrintTo(const SmallTerminal& size, std::ostream* out) { *out << size.columns << "x" << size.rows; }

class EnlargeRequest : public ::testing::TestWithParam<SmallTerminal> {};

// The notice overwrites the terminal without touching the Screen. The frame after it must
// therefore clear and send A again although no cell has changed; the cursor is shown again, but
// its shape is not resent.
TEST_P(EnlargeRequest, IsCutToTheWidthAndTheScreenIsDrawnWholeAfterIt)
{
    Terminal terminal;
    Screen screen;
    put(screen, 2, 2, 'A');
    screen.cursorVisible = true;
    terminal.frame(screen);
    EXPECT_EQ(encodeEnlargeRequest(terminal.shown, "Enlarge to 80x23; keys are ignored", GetParam().rows,
                                   GetParam().columns),
              "\x1b[?25l\x1b[0m\x1b[2J\x1b[H" + std::string(GetParam().shown));
    EXPECT_EQ(terminal.frame(screen), std::string(clearInBlankColours) + "\x1b[2;2HA\x1b[H\x1b[?25h");
}

// The text has 34 characters: a width of 34 just fits it, and 20 cuts it within the word keys.
INSTANTIATE_TEST_SUITE_P(FrameEncoder, EnlargeRequest, ::testing::Values(
    SmallTerminal{24, 80, "Enlarge to 80x23; keys are ignored"},
    SmallTerminal{25, 79, "Enlarge to 80x23; keys are ignored"},
    SmallTerminal{10, 34, "Enlarge to 80x23; keys are ignored"},
    SmallTerminal{10, 20, "Enlarge to 80x23; ke"},
    SmallTerminal{1, 1, "E"}));

// On a terminal of fewer rows the screen's top rows are shown, and no byte reaches past them.
class RandomScreens : public ::testing::TestWithParam<int> {};

// The parameter is the number of rows shown. The generator's sequence is fixed by the C++
// standard, so the seed in a failure message brings back the same 3000 bytes. The check returns a
// description when something is wrong and nothing otherwise; it is dereferenced only in the
// failing branch.
TEST_P(RandomScreens, AreEachShownExactlyAndNothingReachesPastTheRowsShown)
{
    for (unsigned seed = 1; seed <= 200; ++seed) {
        std::mt19937 random(seed);
        std::vector<std::uint8_t> changes(3000);
        for (std::uint8_t& byte : changes) byte = static_cast<std::uint8_t>(random());
        const std::optional<std::string> wrong = test::firstFrameNotShown(changes, GetParam());
        ASSERT_FALSE(wrong) << "seed " << seed << ", " << *wrong;
    }
}

INSTANTIATE_TEST_SUITE_P(FrameEncoder, RandomScreens, ::testing::Values(25, 24, 23));

TEST(FrameEncoder, ARowBeyondTheRowsShownGetsNothingTheCursorThereIsHiddenAndMoreRowsDrawTheScreenWhole)
{
    Terminal terminal;
    terminal.shown.setRowsShown(24);
    Screen screen;
    put(screen, 24, 1, 'Y');
    put(screen, 25, 1, 'Z');
    screen.cursorVisible = true;
    locate(screen, 25, 2);
    EXPECT_EQ(terminal.frame(screen), std::string(clearInBlankColours) + "\x1b[24HY");
    locate(screen, 24, 2);
    EXPECT_EQ(terminal.frame(screen), "\x1b[4 q\x1b[?25h");
    terminal.shown.setRowsShown(25);
    // The clear moves no cursor.
    EXPECT_EQ(terminal.frame(screen), std::string(clearInBlankColours) + "\bY\r\nZ\x1b[A");
}

// A place saved on a row the terminal no longer shows is never restored: after the rows shown change,
// the frame goes by nothing saved before (a terminal model that saw none of it faults a restore).
TEST(FrameEncoder, AfterTheRowsShownChangeNoPlaceSavedBeforeIsRestored)
{
    Terminal terminal;
    Screen screen;
    screen.cursorVisible = true;
    locate(screen, 20, 70);
    for (const char letter : std::string_view("abc")) {
        put(screen, 25, 10, static_cast<std::uint8_t>(letter));
        terminal.frame(screen);  // the third position of (25, 10) saves it
    }
    terminal.shown.setRowsShown(24);
    put(screen, 24, 10, 'd');  // one row up from the place saved: a restore would be the cheapest way there
    screen.cursorVisible = false;  // hidden, as the model has it: it never saw the cursor shown
    test::TerminalModel model(false, 24);
    model.feed(terminal.frame(screen));
    ASSERT_FALSE(model.fault()) << *model.fault();
    EXPECT_EQ(model.differencesFrom(screen), "");
}

// Every row shown takes the screen's write number with the frame, whichever way the frame was drawn
// and whether the row was drawn or only looked the same already: the next frame looks again only at
// the rows written since.
TEST(FrameEncoder, AFrameSettlesTheWriteNumberOfEveryRowShown)
{
    for (const int rows : {25, 24, 23}) {
        for (int seed = 1; seed <= 40; ++seed) {
            std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
            std::vector<std::uint8_t> bytes(3000);
            for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(random());
            test::ByteStream changes(bytes);
            FrameState shown;
            shown.rowsShown = rows;
            Screen screen;
            for (int frame = 1; !changes.empty(); ++frame) {
                for (int change = changes.below(4); change >= 0; --change) test::changeScreen(screen, changes);
                (void)drawFrame(shown, screen);
                for (int row = 1; row <= rows; ++row) {
                    ASSERT_EQ(shown.rowWrite(row), screen.rowWrite(row))
                        << rows << " rows, seed " << seed << ", frame " << frame << ", row " << row;
                }
            }
        }
    }
}

}  // namespace
}  // namespace qzm
