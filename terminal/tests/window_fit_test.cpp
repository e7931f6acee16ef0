#include "terminal/window_fit.hpp"

#include <gtest/gtest.h>

#include <string>

namespace qzm {
namespace {

struct NeedCase {
    const char* what;
    int row;            // a cell of this row changed, or 0
    Cell cell;
    int cursorRow;      // the cursor shown on this row, or 0
    int needed;
};

TEST(WindowFit, TheScreenNeedsRowsBeyond23OnlyForWhatCanBeSeenThere)
{
    const NeedCase cases[] = {
        {"a blank screen", 0, {}, 0, 23},
        {"text on row 23", 23, Cell{'x', 14, 1, false}, 0, 23},
        {"a blank in yellow on black on row 25", 25, Cell{' ', 14, 0, true}, 0, 23},
        {"a byte 0 on black on row 25, which shows as a blank", 25, Cell{0, 14, 0, false}, 0, 23},
        {"a byte 0 on blue on row 24", 24, Cell{0, 7, 1, false}, 0, 24},
        {"a character on row 24", 24, Cell{'x', 7, 0, false}, 0, 24},
        {"a blank on blue on row 25", 25, Cell{' ', 7, 1, false}, 0, 25},
        {"the cursor shown on row 24", 0, {}, 24, 24},
        {"the cursor shown on row 25 over a character of row 24", 24, Cell{'x', 7, 0, false}, 25, 25},
    };
    for (const NeedCase& c : cases) {
        Screen screen;
        if (c.row != 0) {
            screen.at(c.row, 40) = c.cell;
        }
        if (c.cursorRow != 0) {
            screen.cursorVisible = true;
            screen.cursorRow = c.cursorRow;
        }
        EXPECT_EQ(rowsNeeded(screen), c.needed) << c.what;
    }
    Screen hiddenCursor;
    hiddenCursor.cursorRow = 25;
    EXPECT_EQ(rowsNeeded(hiddenCursor), 23);
}

TEST(WindowFit, AWindowOfNoKnownSizeIsTakenAs80x24)
{
    EXPECT_EQ(reportedWindowSize(0, 0), (WindowSize{24, 80}));
    EXPECT_EQ(reportedWindowSize(0, 132), (WindowSize{24, 80}));
    EXPECT_EQ(reportedWindowSize(23, 80), (WindowSize{23, 80}));
    EXPECT_EQ(reportedWindowSize(60, 200), (WindowSize{60, 200}));
}

TEST(WindowFit, TheNoticeNamesTheRowsNeededCutToTheWidthAndTheScreenIsDrawnWholeAfterIt)
{
    struct Case {
        WindowSize window;
        int needed;
        std::string shown;
    };
    const Case cases[] = {
        {{22, 80}, 23, "Enlarge to 80x23; keys are ignored"},
        {{24, 80}, 25, "Enlarge to 80x25; keys are ignored"},
        {{25, 79}, 23, "Enlarge to 80x23; keys are ignored"},
        {{10, 20}, 23, "Enlarge to 80x23; ke"},
        {{1, 1}, 23, "E"},
    };
    for (const Case& c : cases) {
        ShownFrame shown;
        Screen screen;
        screen.at(2, 2).character = 'A';
        (void)encodeFrame(shown, screen);
        EXPECT_EQ(encodeEnlargeNotice(shown, c.window, c.needed), "\x1b[0m\x1b[2J\x1b[H" + c.shown);
        EXPECT_TRUE(encodeFrame(shown, screen).starts_with("\x1b[0;37;40m\x1b[2J")) << "drawn whole after it";
    }
}

}  // namespace
}  // namespace qzm
