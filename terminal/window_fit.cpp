#include "terminal/window_fit.hpp"

#include <algorithm>

namespace qzm {

namespace {

bool blankOnBlack(const Cell& cell) { return cell.character == ' ' && cell.background == 0; }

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
    // The encoder clears the terminal and homes the cursor in the terminal's own colours; the text
    // is ours to write, since it names a size that changes.
    std::string bytes = encodeEnlargeRequest(shown, 0, 0);
    if (window.rows >= 1 && window.columns >= 1) {
        bytes += enlargeNotice(rowsNeeded).substr(0, static_cast<std::size_t>(window.columns));
    }
    return bytes;
}

}  // namespace qzm
