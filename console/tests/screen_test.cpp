// The screen model: colours, the deferred wrap, clearing and the scrolling of the viewport.
#include "screen/screen.hpp"

#include <gtest/gtest.h>

#include <tuple>

#include "console/output.hpp"
#include "testing/expectations.hpp"
#include "testing/screen_text.hpp"

namespace qzm {
namespace {

using test::rowsAre;
using test::rowText;

void write(Screen& screen, std::string_view text)
{
    for (char c : text) {
        writeCharacter(screen, static_cast<std::uint8_t>(c));
    }
}

// Every row of the screen marked with its number, written before any viewport is set.
Screen numberedScreen()
{
    Screen screen;
    resetViewport(screen);
    for (int row = 1; row <= screenRows; ++row) {
        locate(screen, row, 1);
        write(screen, "row " + std::to_string(row));
    }
    return screen;
}

TEST(Screen, StartsBlankInLightGreyOnBlackWithRows1To24AsViewport)
{
    const Screen screen;
    EXPECT_EQ(screen.at(25, 80), (Cell{' ', 7, 0, false}));
    EXPECT_EQ(screen.viewportTop, 1);
    EXPECT_EQ(screen.viewportBottom, 24);
    EXPECT_FALSE(screen.cursorVisible);
}

TEST(Screen, ForegroundsFrom16AreBlinking)
{
    Screen screen;
    setColor(screen, 31, 1);
    write(screen, "a");
    setColor(screen, 14, 0);
    write(screen, "b");
    EXPECT_EQ(screen.at(1, 1), (Cell{'a', 15, 1, true}));
    EXPECT_EQ(screen.at(1, 2), (Cell{'b', 14, 0, false}));
}

// A copy brought up to date takes the rows written since, and every other field.
TEST(Screen, ACopyBroughtUpToDateIsTheScreen)
{
    Screen screen;
    write(screen, "first");
    Screen copy = screen;
    locate(screen, 7, 3);
    setColor(screen, 30, 2);
    write(screen, "second");
    scrollViewportUp(screen);
    setViewport(screen, 4, 20);
    locate(screen, 9, 11);
    screen.cursorVisible = true;
    screen.cursorShape = CursorShape::LowerHalf;
    copyScreen(copy, screen);
    EXPECT_TRUE(sameCells(copy, screen));
    for (int row = 1; row <= screenRows; ++row) {
        EXPECT_EQ(copy.rowWrite(row), screen.rowWrite(row)) << row;
    }
    EXPECT_EQ(std::make_tuple(copy.cursorRow, copy.cursorColumn, copy.cursorVisible, copy.cursorShape, copy.viewportTop,
                              copy.viewportBottom, copy.pen),
              std::make_tuple(screen.cursorRow, screen.cursorColumn, screen.cursorVisible, screen.cursorShape,
                              screen.viewportTop, screen.viewportBottom, screen.pen));
}

TEST(DeferredWrap, ARowOf80CharactersAndALineEndTakeOneRow)
{
    Screen screen;
    Transcript transcript;
    OutputChannel out = screenChannel({screen, transcript});
    printText(out, std::string(80, 'x'));
    EXPECT_EQ(screen.cursorRow, 1);
    EXPECT_EQ(screen.cursorColumn, 81);
    newLine(out);
    printText(out, "next");
    EXPECT_TRUE(rowsAre(screen, 1, {std::string(80, 'x'), "next"}));
}

TEST(DeferredWrap, TheNextCharacterGoesToTheNextRow)
{
    Screen screen;
    locate(screen, 3, 79);
    write(screen, "abc");
    EXPECT_TRUE(rowsAre(screen, 3, {std::string(78, ' ') + "ab", "c"}));
    EXPECT_EQ(screen.cursorRow, 4);
    EXPECT_EQ(screen.cursorColumn, 2);
}

TEST(DeferredWrap, TheBottomRightCellDoesNotScroll)
{
    Screen screen = numberedScreen();
    locate(screen, 25, 80);
    write(screen, "x");
    EXPECT_EQ(rowText(screen, 1), "row 1");
    EXPECT_EQ(screen.at(25, 80).character, 'x');
}

TEST(Viewport, ALineEndOnItsLastRowScrollsOnlyItsRows)
{
    Screen screen = numberedScreen();
    setViewport(screen, 5, 19);
    setColor(screen, 14, 1);
    Transcript transcript;
    OutputChannel out = screenChannel({screen, transcript});
    for (int line = 1; line <= 15; ++line) {
        printText(out, "line " + std::to_string(line));
        newLine(out);
    }
    std::vector<std::string> expected = {"row 1", "row 2", "row 3", "row 4"};
    for (int line = 2; line <= 15; ++line) {
        expected.push_back("line " + std::to_string(line));
    }
    expected.insert(expected.end(), {"", "row 20", "row 21", "row 22", "row 23", "row 24", "row 25"});
    EXPECT_TRUE(rowsAre(screen, 1, expected));
    EXPECT_EQ(screen.at(19, 1), (Cell{' ', 14, 1, false}));  // the new row is blank in the current colour
    EXPECT_EQ(screen.cursorRow, 19);
    EXPECT_EQ(screen.cursorColumn, 1);
}

TEST(Viewport, WrappingOnItsLastRowScrollsItToo)
{
    Screen screen = numberedScreen();
    setViewport(screen, 5, 19);
    locate(screen, 19, 78);
    write(screen, "abcd");
    EXPECT_TRUE(rowsAre(screen, 17, {"row 18", "row 19" + std::string(71, ' ') + "abc", "d", "row 20"}));
}

TEST(Clearing, TouchesOnlyTheViewportInForce)
{
    Screen screen = numberedScreen();
    setViewport(screen, 1, 24);
    setColor(screen, 7, 1);
    clearScreen(screen);  // before any setViewport: rows 1 to 24
    EXPECT_EQ(rowText(screen, 24), "");
    EXPECT_EQ(rowText(screen, 25), "row 25");
    EXPECT_EQ(screen.at(24, 80).background, 1);

    screen = numberedScreen();
    setViewport(screen, 5, 19);
    locate(screen, 12, 30);
    clearViewport(screen);
    EXPECT_EQ(screen.cursorRow, 5);
    EXPECT_EQ(screen.cursorColumn, 1);
    EXPECT_EQ(rowText(screen, 4), "row 4");
    EXPECT_EQ(rowText(screen, 5), "");
    EXPECT_EQ(rowText(screen, 19), "");
    EXPECT_EQ(rowText(screen, 20), "row 20");

    resetViewport(screen);
    clearScreen(screen);
    EXPECT_EQ(rowText(screen, 25), "");
    EXPECT_EQ(screen.cursorRow, 1);
}

}  // namespace
}  // namespace qzm
