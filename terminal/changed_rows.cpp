#include "terminal/changed_rows.hpp"

#include <cstring>

#include "screen/cp437.hpp"
#include "terminal/cell_looks.hpp"

namespace qzm {

namespace {

// The terminal's row takes the cells of the screen's that it looks like: a blank's foreground and
// blinking, which cannot be seen, and byte 0 as the blank it shows. Afterwards the two compare at once.
void settleRow(FrameState& shown, const Screen& screen, int row)
{
    Cell* cells = shown.rowCells(row);
    std::memcpy(cells, screen.rowCells(row), sizeof(Cell) * screenColumns);
    for (int column = 0; column < screenColumns; ++column) {
        cells[column].character = shownAs(cells[column].character);
    }
}

}  // namespace

bool rowsLookTheSame(const FrameState& shown, const Screen& screen, int row)
{
    const Cell* shownCells = shown.rowCells(row);
    const Cell* screenCells = screen.rowCells(row);
    if (sameCells(shownCells, screenCells)) {
        return true;
    }
    for (int column = 0; column < screenColumns; ++column) {
        if (!sameCell(screenCells[column], shownCells[column]) &&
            !looksTheSame(asShown(screenCells[column]), shownCells[column])) {
            return false;
        }
    }
    return true;
}

RowsToDraw rowsToDraw(FrameState& shown, const Screen& screen)
{
    RowsToDraw rows;
    for (int row = 1; row <= shown.rowsShown; ++row) {
        if (shown.rowWrite(row) == screen.rowWrite(row)) {
            continue;  // not written since it was shown as it is
        }
        if (sameCells(shown.rowCells(row), screen.rowCells(row))) {
            continue;
        }
        if (rowsLookTheSame(shown, screen, row)) {
            settleRow(shown, screen, row);
        } else {
            rows.row[static_cast<std::size_t>(row)] = true;
            ++rows.count;
        }
    }
    return rows;
}

void settleRows(FrameState& shown, const Screen& screen, const RowsToDraw& drawn)
{
    for (int row = 1, settled = 0; row <= shown.rowsShown && settled < drawn.count; ++row) {
        if (drawn.row[static_cast<std::size_t>(row)]) {
            settleRow(shown, screen, row);
            ++settled;
        }
    }
    for (int row = 1; row <= shown.rowsShown; ++row) {
        shown.rowWrite(row) = screen.rowWrite(row);
    }
}

BlankRows blankRowsOf(const FrameState& shown, const Screen& screen)
{
    BlankRows rows{};
    for (int row = 1; row <= shown.rowsShown; ++row) {
        const std::uint8_t background = screen.at(row, 1).background;
        rows[static_cast<std::size_t>(row)] = rowIsBlank(screen, row, 1, screenColumns, background) ? background : -1;
    }
    return rows;
}

bool rowIsBlank(const Screen& screen, int row, int fromColumn, int toColumn, std::uint8_t background)
{
    for (int column = fromColumn; column <= toColumn; ++column) {
        if (!isBlankIn(screen.at(row, column), background)) {
            return false;
        }
    }
    return true;
}

}  // namespace qzm
