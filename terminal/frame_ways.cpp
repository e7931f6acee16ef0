#include "terminal/frame_ways.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "terminal/cell_looks.hpp"
#include "terminal/changed_rows.hpp"
#include "terminal/frame_bytes.hpp"
#include "terminal/frame_drawing.hpp"

namespace qzm {

namespace {

// The order in which the rows are drawn.
struct RowOrder {
    bool upwards = false;  // from the bottom row up, else from the top down
    int lastRow = 0;       // drawn after all the others; 0: none
};

// The rows of `toDraw` in the order they are drawn.
RowList rowList(const FrameState& shown, const RowsToDraw& toDraw, RowOrder order)
{
    RowList list;
    const auto drawn = [&toDraw](int row) { return toDraw.row[static_cast<std::size_t>(row)]; };
    for (int at = 1; at <= shown.rowsShown && list.count < toDraw.count; ++at) {
        const int row = order.upwards ? shown.rowsShown + 1 - at : at;
        if (row != order.lastRow && drawn(row)) {
            list.rows[static_cast<std::size_t>(list.count++)] = row;
        }
    }
    if (order.lastRow != 0 && order.lastRow <= shown.rowsShown && drawn(order.lastRow)) {
        list.rows[static_cast<std::size_t>(list.count++)] = order.lastRow;
    }
    return list;
}

// The last row of the viewport that the terminal shows.
int shownViewportBottom(const FrameState& shown, const Screen& screen)
{
    return std::min(screen.viewportBottom, shown.rowsShown);
}

// The background that the rows scrolled into the viewport are to have: that of its last row shown.
std::uint8_t scrolledInBackground(const FrameState& shown, const Screen& screen)
{
    return screen.at(shownViewportBottom(shown, screen), 1).background;
}

// The lines by which the viewport seems to have scrolled up since the frame shown: the count after
// which most of its rows look as they should, when that is more than now (a count of the whole
// viewport blanks it). 0: none.
int scrolledLines(const FrameState& shown, const Screen& screen, const RowsToDraw& changed)
{
    const int top = screen.viewportTop;
    const int bottom = shownViewportBottom(shown, screen);
    if (bottom <= top) {
        return 0;
    }
    int rightNow = 0;
    for (int row = top; row <= bottom; ++row) {
        rightNow += changed.row[static_cast<std::size_t>(row)] ? 0 : 1;
    }
    if (bottom - top + 1 - rightNow < 2) {
        return 0;  // a row or none to draw: a scroll cannot pay
    }
    // Each row compared with each by the look it has: rows are put in classes of one look, found by
    // the keys of their looks and then compared once.
    std::array<int, screenRows + 1> shownLooks{};
    std::array<int, screenRows + 1> screenLooks{};
    std::array<const Cell*, 2 * screenRows + 1> looks{};
    std::array<std::uint64_t, 2 * screenRows + 1> lookKeys{};
    int lookCount = 0;
    auto lookOf = [&](const Cell* cells) {
        const std::uint64_t key = lookKey(cells);
        for (int look = 0; look < lookCount; ++look) {
            const auto at = static_cast<std::size_t>(look);
            if (lookKeys[at] == key && cellsLookTheSame(looks[at], cells)) {
                return look;
            }
        }
        looks[static_cast<std::size_t>(lookCount)] = cells;
        lookKeys[static_cast<std::size_t>(lookCount)] = key;
        return lookCount++;
    };
    std::array<Cell, screenColumns> blanks;
    const std::uint8_t background = scrolledInBackground(shown, screen);
    blanks.fill(Cell{' ', 7, background, false});
    const int blankLook = lookOf(blanks.data());
    for (int row = top; row <= bottom; ++row) {
        shownLooks[static_cast<std::size_t>(row)] = lookOf(shown.rowCells(row));
        screenLooks[static_cast<std::size_t>(row)] = lookOf(screen.rowCells(row));
    }
    int best = 0;
    int bestRight = rightNow;
    for (int lines = 1; lines <= bottom - top + 1; ++lines) {
        int right = 0;
        for (int row = top; row <= bottom; ++row) {
            const bool moved = row + lines <= bottom;
            right += screenLooks[static_cast<std::size_t>(row)] ==
                             (moved ? shownLooks[static_cast<std::size_t>(row + lines)] : blankLook)
                         ? 1
                         : 0;
        }
        if (right > bestRight) {
            best = lines;
            bestRight = right;
        }
    }
    return best;
}

// The largest block of rows to be blank that the terminal does not show blank yet, to be cleared
// by a scroll rather than row by row; nothing when no block has three such rows.
std::optional<Scroll> blankBlock(const FrameState& shown, const RowsToDraw& toDraw, const BlankRows& blankRows)
{
    std::optional<Scroll> best;
    int bestRows = 2;
    for (int top = 1; top <= shown.rowsShown;) {
        const int background = blankRows[static_cast<std::size_t>(top)];
        int bottom = top - 1;
        int changed = 0;
        int lastChanged = 0;
        while (bottom < shown.rowsShown && background >= 0 &&
               blankRows[static_cast<std::size_t>(bottom + 1)] == background) {
            ++bottom;
            if (toDraw.row[static_cast<std::size_t>(bottom)]) {
                ++changed;
                lastChanged = bottom;
            }
        }
        if (changed > bestRows && bottom > top) {
            best = Scroll{top, bottom, lastChanged - top + 1, static_cast<std::uint8_t>(background)};
            bestRows = changed;
        }
        top = std::max(bottom, top) + 1;
    }
    return best;
}

// The cursor is shown where the screen shows it, unless that is on a row the terminal lacks.
bool cursorToShow(const FrameState& shown, const Screen& screen)
{
    return screen.cursorVisible && screen.cursorRow <= shown.rowsShown;
}

}  // namespace

std::string drawFrame(FrameState& shown, const Screen& screen)
{
    std::string out;
    Bytes first = into(out, shown);
    const bool cursorShown = cursorToShow(shown, screen);
    if (!cursorShown) {
        hideCursor(first, shown);
    }
    if (!shown.known) {
        clearAll(first, shown);
    }
    // Each way is tried on a scratch copy, and the cheapest drawn for real.
    const RowsToDraw changed = rowsToDraw(shown, screen);
    BlankRows blankRows;
    blankRows.fill(-1);  // looked at only where a frame draws two rows or more
    auto draw = [&](Bytes& bytes, FrameState& frame, const RowsToDraw& toDraw, const RowList& list) {
        drawCells(bytes, frame, screen, toDraw, blankRows, list);
        if (cursorShown) {
            placeCursor(bytes, frame, screen);
        }
    };
    if (changed.count <= 1) {
        // One row or none: every way but the plain one needs more rows to pay, and every order draws
        // the same. The common frame, a character typed on the cursor's row, comes here.
        draw(first, shown, changed, rowList(shown, changed, RowOrder{}));
        settleRows(shown, screen, changed);
        return out;
    }
    blankRows = blankRowsOf(shown, screen);
    std::array<std::optional<Scroll>, 3> scrolls{};
    if (const int lines = scrolledLines(shown, screen, changed)) {
        scrolls[1] = Scroll{screen.viewportTop, shownViewportBottom(shown, screen), lines,
                            scrolledInBackground(shown, screen)};
    }
    if (changed.count > 2) {
        scrolls[2] = blankBlock(shown, changed, blankRows);  // it pays with three rows to clear at least
    }
    // Each way is drawn on a copy of what the terminal shows, and the cheapest copy kept; an order
    // that comes to the same rows in the same order as one drawn already is not drawn again.
    std::array<std::optional<FrameState>, 2> trials;  // made as copies, not made and then copied
    int best = -1;
    std::string bestBytes;
    std::size_t bestCost = 0;
    RowsToDraw bestRows;
    std::optional<FrameState> scrolled;
    for (std::size_t way = 0; way < scrolls.size(); ++way) {
        if (way > 0 && !scrolls[way]) {
            continue;
        }
        const FrameState* start = &shown;
        std::string scroll;
        RowsToDraw toDraw = changed;
        if (scrolls[way]) {
            scrolled.emplace(shown);
            Bytes scrollBytes = into(scroll, *scrolled);
            scrollRows(scrollBytes, *scrolled, *scrolls[way]);
            toDraw = rowsToDraw(*scrolled, screen);
            start = &*scrolled;
        }
        const std::array<RowOrder, 4> orders = {RowOrder{false, 0}, RowOrder{true, 0},
                                                RowOrder{false, screen.cursorRow}, RowOrder{true, screen.cursorRow}};
        std::array<RowList, 4> lists;
        for (std::size_t order = 0; order < (cursorShown ? 4u : 2u); ++order) {
            lists[order] = rowList(*start, toDraw, orders[order]);
            if (std::find(lists.begin(), lists.begin() + static_cast<std::ptrdiff_t>(order), lists[order]) !=
                lists.begin() + static_cast<std::ptrdiff_t>(order)) {
                continue;
            }
            FrameState& trial = trials[best == 0 ? 1 : 0].emplace(*start);
            std::string bytes = scroll;
            Bytes drawn = into(bytes, trial);
            draw(drawn, trial, toDraw, lists[order]);
            const std::size_t cost = sentBytes(shown, bytes);
            if (best < 0 || cost < bestCost) {
                best = best == 0 ? 1 : 0;
                bestBytes = std::move(bytes);
                bestCost = cost;
                bestRows = toDraw;
            }
        }
    }
    shown = *trials[static_cast<std::size_t>(best)];
    settleRows(shown, screen, bestRows);
    return out + bestBytes;
}

}  // namespace qzm
