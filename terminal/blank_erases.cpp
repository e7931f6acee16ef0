#include "terminal/blank_erases.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "terminal/cell_looks.hpp"
#include "terminal/cursor_moves.hpp"

namespace qzm {

namespace {

std::size_t eraseCost(const FrameState& shown, Erase erase, int count = 0)
{
    Bytes bytes = counted(shown);
    writeErase(bytes, erase, count);
    return bytes.count;
}

// The cells from `place` on to the right that a run of blanks of one background must change: up to
// the last blank of the run that the terminal does not show yet.
int blankSpan(const Screen& screen, const FrameState& shown, Place place, std::uint8_t background)
{
    int span = 0;
    for (int at = place.column; at <= screenColumns; ++at) {
        const Cell cell = asShown(screen.at(place.row, at));
        if (cell.character != ' ' || cell.background != background) {
            break;
        }
        if (!looksTheSame(cell, shown.at({place.row, at}))) {
            span = at - place.column + 1;
        }
    }
    return span;
}

// Whether any cell from `place` to the end of its row does not look as it should yet.
bool changesFrom(const FrameState& shown, const Screen& screen, Place place)
{
    for (int at = place.column; at <= screenColumns; ++at) {
        if (!looksTheSame(asShown(screen.at(place.row, at)), shown.at({place.row, at}))) {
            return true;
        }
    }
    return false;
}

}  // namespace

BlankErase cheapestErase(const FrameState& shown, const Screen& screen, const RowsToDraw& pending,
                         const BlankRows& blankRows, Place place, const Cell& blank)
{
    const auto [row, column] = place;
    const std::uint8_t background = blank.background;
    const int span = blankSpan(screen, shown, place, background);
    const std::size_t here = moveCost(shown, place);
    // Every erase costs its sequence at least (ECH's is longer than these): blanks that cost no more
    // are written, as the blanks between the words of a text.
    const std::size_t shortestErase =
        std::min(eraseCost(shown, Erase::ToRowEnd), eraseCost(shown, Erase::ToScreenEnd));
    if (here + static_cast<std::size_t>(span) <= shortestErase) {
        return {};
    }
    int runEnd = column;
    while (runEnd < screenColumns && isBlankIn(screen.at(row, runEnd + 1), background)) {
        ++runEnd;
    }
    const bool moreInRow = changesFrom(shown, screen, {row, column + span});

    Erase best = Erase::None;
    std::size_t bestCost = here + static_cast<std::size_t>(span);  // the blanks written
    auto consider = [&](Erase erase, std::size_t cost) {
        if (cost < bestCost) {
            best = erase;
            bestCost = cost;
        }
    };
    consider(Erase::Characters,
             here + eraseCost(shown, Erase::Characters, span) + (moreInRow ? costOf(shown, Move{.right = span}) : 0));
    // An erase to the end may start further left, over blanks that are to stay blanks, where the
    // cursor is or where it gets to more cheaply.
    int runStart = column;
    while (runStart > 1 && isBlankIn(screen.at(row, runStart - 1), background)) {
        --runStart;
    }
    int endErase = column;
    std::size_t endEraseMove = here;
    for (const int start : {runStart, shown.cursor.row == row ? shown.cursor.column : column}) {
        if (start >= runStart && start < column && moveCost(shown, {row, start}) < endEraseMove) {
            endErase = start;
            endEraseMove = moveCost(shown, {row, start});
        }
    }
    if (runEnd == screenColumns) {
        // ED when every row below is to be blank in this background and one of them is not yet.
        bool belowChanges = false;
        for (int below = row + 1; below <= shown.rowsShown && !belowChanges; ++below) {
            belowChanges = pending.row[static_cast<std::size_t>(below)] && !rowsLookTheSame(shown, screen, below);
        }
        bool belowBlank = belowChanges;
        for (int below = row + 1; below <= shown.rowsShown && belowBlank; ++below) {
            belowBlank = blankRows[static_cast<std::size_t>(below)] == background;
        }
        const Erase toEnd = belowBlank && belowChanges ? Erase::ToScreenEnd : Erase::ToRowEnd;
        consider(toEnd, endEraseMove + eraseCost(shown, toEnd));
    }
    const int spanEnd = column + span - 1;
    if (rowIsBlank(screen, row, 1, column - 1, background)) {
        // from the span's end
        consider(Erase::ToRowStart, moveCost(shown, {row, spanEnd}) + eraseCost(shown, Erase::ToRowStart));
    }
    switch (best) {
    case Erase::None: return {};
    case Erase::Characters: return {best, span, place, column, spanEnd};
    case Erase::ToRowEnd:
    case Erase::ToScreenEnd: return {best, 0, {row, endErase}, endErase, screenColumns};
    case Erase::ToRowStart: return {best, 0, {row, spanEnd}, 1, spanEnd};
    }
    return {};
}

}  // namespace qzm
