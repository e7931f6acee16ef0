// The screen operations: clearing, the viewport, the cursor, the colour, and writing with the
// deferred wrap and the scrolling of the viewport.
#include "screen/screen.hpp"

#include <algorithm>

namespace qzm {

namespace {

void blankRow(Screen& screen, int row)
{
    const Cell blank = cellInCurrentColour(screen, ' ');
    std::fill_n(screen.rowToWrite(row), screenColumns, blank);
}

void blankViewport(Screen& screen)
{
    // The viewport's rows lie one after another in the cells: one blank is written and copied over
    // twice the cells at each step, a few long copies being much cheaper than a fill cell by cell.
    const int top = screen.viewportTop;
    Cell* const cells = screen.rowToWrite(top);
    for (int row = top + 1; row <= screen.viewportBottom; ++row) {
        static_cast<void>(screen.rowToWrite(row));  // numbered anew
    }
    const auto count = static_cast<std::size_t>(screen.viewportBottom - top + 1) * screenColumns;
    cells[0] = cellInCurrentColour(screen, ' ');
    for (std::size_t done = 1; done < count; done *= 2) {
        std::copy_n(cells, std::min(done, count - done), cells + done);
    }
}

}  // namespace

void copyScreen(Screen& copy, const Screen& screen)
{
    for (std::size_t row = 0; row < screen.rowWrites_.size(); ++row) {
        if (copy.rowWrites_[row] != screen.rowWrites_[row]) {
            std::copy_n(&screen.cells_[row * screenColumns], screenColumns, &copy.cells_[row * screenColumns]);
            copy.rowWrites_[row] = screen.rowWrites_[row];
        }
    }
    // Every other field of the screen.
    copy.cursorRow = screen.cursorRow;
    copy.cursorColumn = screen.cursorColumn;
    copy.cursorVisible = screen.cursorVisible;
    copy.cursorShape = screen.cursorShape;
    copy.viewportTop = screen.viewportTop;
    copy.viewportBottom = screen.viewportBottom;
    copy.pen = screen.pen;
}

bool sameCells(const Screen& one, const Screen& other)
{
    for (int row = 1; row <= screenRows; ++row) {
        if (!std::equal(one.rowCells(row), one.rowCells(row) + screenColumns, other.rowCells(row))) {
            return false;
        }
    }
    return true;
}

void clearScreen(Screen& screen)
{
    blankViewport(screen);
    screen.cursorRow = 1;
    screen.cursorColumn = 1;
}

void clearViewport(Screen& screen)
{
    blankViewport(screen);
    screen.cursorRow = screen.viewportTop;
    screen.cursorColumn = 1;
}

void setViewport(Screen& screen, int top, int bottom)
{
    screen.viewportTop = std::clamp(top, 1, screenRows);
    screen.viewportBottom = std::clamp(bottom, screen.viewportTop, screenRows);
    screen.cursorRow = screen.viewportTop;
    screen.cursorColumn = 1;
}

void resetViewport(Screen& screen)
{
    setViewport(screen, 1, screenRows);
}

void locate(Screen& screen, int row, int column)
{
    screen.cursorRow = std::clamp(row, 1, screenRows);
    locateColumn(screen, column);
}

void locateColumn(Screen& screen, int column)
{
    screen.cursorColumn = std::clamp(column, 1, screenColumns);
}

void setColor(Screen& screen, int foreground, int background)
{
    // A console without a border has nothing to set to black.
    const int colour = std::clamp(foreground, 0, 31);
    screen.pen = Pen{static_cast<std::uint8_t>(colour % 16), static_cast<std::uint8_t>(std::clamp(background, 0, 7)),
                     colour >= 16};
}

void scrollViewportUp(Screen& screen)
{
    for (int row = screen.viewportTop; row < screen.viewportBottom; ++row) {
        const Cell* below = screen.rowCells(row + 1);
        std::copy_n(below, screenColumns, screen.rowToWrite(row));
    }
    blankRow(screen, screen.viewportBottom);
}

void writeCharacter(Screen& screen, std::uint8_t character)
{
    if (screen.cursorColumn > screenColumns) {
        lineEnd(screen);
    }
    screen.at(screen.cursorRow, screen.cursorColumn) = cellInCurrentColour(screen, character);
    ++screen.cursorColumn;  // past column 80 it waits there: the deferred wrap
}

void writeText(Screen& screen, std::string_view text)
{
    // As writeCharacter for each byte, a row's run at a time: the row is written once for the run.
    while (!text.empty()) {
        if (screen.cursorColumn > screenColumns) {
            lineEnd(screen);
        }
        const std::size_t run =
            std::min(text.size(), static_cast<std::size_t>(screenColumns - screen.cursorColumn + 1));
        Cell* cell = screen.rowToWrite(screen.cursorRow) + (screen.cursorColumn - 1);
        // The pen taken once: a write through `cell` could be one of the screen's own bytes for the
        // compiler, which would otherwise read the pen again for every character.
        Cell written = cellInCurrentColour(screen, ' ');
        for (char c : text.substr(0, run)) {
            written.character = static_cast<std::uint8_t>(c);
            *cell++ = written;
        }
        screen.cursorColumn += static_cast<int>(run);  // past column 80 it waits there: the deferred wrap
        text.remove_prefix(run);
    }
}

void lineEnd(Screen& screen)
{
    if (screen.cursorRow == screen.viewportBottom) {
        scrollViewportUp(screen);
    } else if (screen.cursorRow < screenRows) {
        ++screen.cursorRow;
    }
    screen.cursorColumn = 1;
}

}  // namespace qzm
