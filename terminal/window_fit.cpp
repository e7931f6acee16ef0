#include "terminal/window_fit.hpp"

#include <algorithm>

#include "screen/cp437.hpp"

namespace qzm {

namespace {

// Byte 0 shows as the blank it is.
bool blankOnBlack(const Cell& cell) { return showsBlank(cell.character) && cell.background == 0; }

bool rowIsBlankOnBlack(const Screen& screen, int row)
{
    for (int column = 1; column <= screenColumns; ++column) {
        if (!blankOnBlack(screen.at(row, column))) {
            return false;
        }
    }
    return true;
}

}  // namespace

int rowsNeeded(const Screen& screen)
{
    int needed = fewestRowsNeeded;
    if (screen.cursorVisible) {
        needed = std::max(needed, screen.cursorRow);
    }
    for (int row = screenRows; row > needed; --row) {
        if (!rowIsBlankOnBlack(screen, row)) {
            return row;
        }
    }
    return needed;
}

WindowSize reportedWindowSize(int rows, int columns)
{
    if (rows <= 0 || columns <= 0) {
        return {24, screenColumns};
    }
    return {rows, columns};
}

std::string enlargeNotice(int rowsNeeded)
{
    return "Enlarge to " + std::to_string(screenColumns) + "x" + std::to_string(rowsNeeded) + "; keys are ignored";
}

std::string encodeEnlargeNotice(ShownFrame& shown, WindowSize window, int rowsNeeded)
{
    return encodeEnlargeRequest(shown, enlargeNotice(rowsNeeded), window.rows, window.columns);
}

}  // namespace qzm
