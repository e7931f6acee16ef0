#include "terminal/window_fit.hpp"

#include <algorithm>

#include "terminal/changed_rows.hpp"

namespace qzm {

int rowsNeeded(const Screen& screen)
{
    int needed = fewestRowsNeeded;
    if (screen.cursorVisible) {
        needed = std::max(needed, screen.cursorRow);
    }
    for (int row = screenRows; row > needed; --row) {
        if (!rowIsBlank(screen, row, 1, screenColumns, 0)) {  // blanks on black, byte 0 among them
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
