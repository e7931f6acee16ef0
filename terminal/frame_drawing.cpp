#include "terminal/frame_drawing.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>

#include "terminal/blank_erases.hpp"
#include "terminal/cell_looks.hpp"
#include "terminal/cursor_moves.hpp"

namespace qzm {

namespace {

// The pen that shows `cell`: a blank shows only its background, so the foreground and blinking
// already set can stay.
Pen penFor(const std::optional<Pen>& current, const Cell& cell)
{
    if (cell.character == ' ' && current) {
        return Pen{current->foreground, cell.background, current->blink};
    }
    return penOf(cell);
}

void moveCursor(Bytes& bytes, FrameState& shown, Place to)
{
    const std::optional<Move> move = chosenMove(shown, to);
    if (!move) {
        return;
    }
    writeMove(bytes, shown, *move);
    if (move->restore) {
        shown.pen = shown.savedPen;
    } else if (endsInH(shown, *move)) {
        // A place reached by a position more often than the saved one (and three times at least)
        // is saved instead.
        std::uint8_t& reached = shown.positionsReached[indexOf(to)];
        reached = static_cast<std::uint8_t>(std::min(reached + 1, 255));
        const std::uint8_t savedReached = shown.saved.row == 0 ? 2 : shown.positionsReached[indexOf(shown.saved)];
        if (reached > savedReached) {
            writeSaveCursor(bytes);
            shown.saved = to;
            shown.savedPen = shown.pen;
        }
    }
    shown.cursor = to;
}

void setPen(Bytes& bytes, FrameState& shown, const Pen& pen)
{
    if (shown.pen != pen) {  // the same pen takes no bytes
        writePen(bytes, shown, pen);
        shown.pen = pen;
    }
}

void drawCell(Bytes& bytes, FrameState& shown, Place place, const Cell& cell)
{
    moveCursor(bytes, shown, place);
    setPen(bytes, shown, penFor(shown.pen, cell));
    writeGlyph(bytes, shown, cell.character);
    shown.cells[indexOf(place)] = cell;
    // With autowrap off the cursor stays on column 80, but terminals differ on whether a wrap is
    // still pending there: better to place it afresh.
    shown.cursor = place.column == screenColumns ? Place{} : Place{place.row, place.column + 1};
}

// A run of blanks that must change is erased rather than written when that takes fewer bytes. Gives
// the cells of the row dealt with from `place` on, or 0: write them.
int eraseBlanks(Bytes& bytes, FrameState& shown, const Screen& screen, const RowsToDraw& pending,
                const BlankRows& blankRows, Place place, const Cell& blank)
{
    const BlankErase erase = cheapestErase(shown, screen, pending, blankRows, place, blank);
    if (erase.erase == Erase::None) {
        return 0;
    }
    moveCursor(bytes, shown, erase.at);
    setPen(bytes, shown, penFor(shown.pen, blank));
    writeErase(bytes, erase.erase, erase.count);
    const Cell erased{' ', shown.pen->foreground, blank.background, false};
    std::fill(shown.rowCells(place.row) + (erase.from - 1), shown.rowCells(place.row) + erase.to, erased);
    if (erase.erase == Erase::ToScreenEnd) {
        std::fill(shown.cells.begin() + static_cast<std::ptrdiff_t>(indexOf({place.row + 1, 1})), shown.cells.end(),
                  erased);
    }
    return erase.to - place.column + 1;
}

}  // namespace

void clearAll(Bytes& bytes, FrameState& shown)
{
    const Cell blank{};
    shown.pen.reset();
    writePen(bytes, shown, penOf(blank));
    writeClear(bytes);  // in the blank's colours, where the terminal erases in the current background
    shown.pen = penOf(blank);
    shown.cells.fill(blank);
    shown.rowWrites.fill(FrameState::notShown);
    shown.known = true;
}

void drawCells(Bytes& bytes, FrameState& shown, const Screen& screen, const RowsToDraw& toDraw,
               const BlankRows& blankRows, const RowList& list)
{
    RowsToDraw pending = toDraw;  // a row drawn looks as it should, and nothing drawn after changes that
    for (const int row : std::span(list.rows).first(static_cast<std::size_t>(list.count))) {
        const Cell* screenCells = screen.rowCells(row);
        const Cell* shownCells = shown.rowCells(row);
        for (int column = 1; column <= screenColumns; ++column) {
            if (sameCell(screenCells[column - 1], shownCells[column - 1])) {
                continue;  // the same cell, as most are
            }
            const Cell cell = asShown(screenCells[column - 1]);
            if (looksTheSame(cell, shownCells[column - 1])) {
                continue;
            }
            const int erased =
                cell.character == ' ' ? eraseBlanks(bytes, shown, screen, pending, blankRows, {row, column}, cell) : 0;
            if (erased != 0) {
                column += erased - 1;
                continue;
            }
            drawCell(bytes, shown, {row, column}, cell);
        }
        pending.row[static_cast<std::size_t>(row)] = false;
    }
}

void scrollRows(Bytes& bytes, FrameState& shown, const Scroll& scroll)
{
    writeScrollRegion(bytes, scroll.top, scroll.bottom);
    shown.cursor = Place{};  // not every terminal homes the cursor on DECSTBM
    moveCursor(bytes, shown, {scroll.bottom, 1});
    setPen(bytes, shown, penFor(shown.pen, Cell{' ', 7, scroll.background, false}));
    writeLineFeeds(bytes, scroll.lines);
    writeScrollRegionReset(bytes);
    shown.cursor = Place{};
    const Cell blank{' ', shown.pen->foreground, scroll.background, false};
    for (int row = scroll.top; row <= scroll.bottom; ++row) {
        shown.rowWrite(row) = FrameState::notShown;
        Cell* cells = shown.rowCells(row);
        if (row + scroll.lines <= scroll.bottom) {
            std::copy_n(shown.rowCells(row + scroll.lines), screenColumns, cells);
        } else {
            std::fill_n(cells, screenColumns, blank);
        }
    }
}

void placeCursor(Bytes& bytes, FrameState& shown, const Screen& screen)
{
    moveCursor(bytes, shown, {screen.cursorRow, std::min(screen.cursorColumn, screenColumns)});
    if (shown.cursorShape != screen.cursorShape) {
        writeCursorShape(bytes, screen.cursorShape);
        shown.cursorShape = screen.cursorShape;
    }
    // What is typed next comes in the current colour: set it now, so that the echo of a character
    // is that character alone.
    const Pen typing = penOf(cellInCurrentColour(screen, ' '));
    writePen(bytes, shown, typing);
    shown.pen = typing;
    if (!shown.cursorShown) {
        writeCursorShown(bytes, true);
        shown.cursorShown = true;
    }
}

void hideCursor(Bytes& bytes, FrameState& shown)
{
    if (shown.cursorShown) {
        writeCursorShown(bytes, false);
        shown.cursorShown = false;
    }
}

}  // namespace qzm
