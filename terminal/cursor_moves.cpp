#include "terminal/cursor_moves.hpp"

#include <string>

#include "terminal/cell_looks.hpp"

namespace qzm {

namespace {

// `other` where it costs less than `one`.
const Move& cheaper(const FrameState& shown, const Move& one, const Move& other)
{
    return costOf(shown, other) < costOf(shown, one) ? other : one;
}

// The shortest way from `from` to `to`, a place not known giving a position: a position, moves
// relative to the cursor, or CR and moves from column 1. LF is used only from column 1, unless it
// keeps the column, and never past the rows shown, so that neither a CR added to it nor a scroll can
// come of it; no scroll region is set while cells are drawn.
Move cursorMove(const FrameState& shown, Place from, Place to)
{
    const Move position{.position = to};
    if (from.row == 0 || from.column == 0) {
        return position;
    }
    const int down = to.row - from.row;
    Move relative{.down = down, .right = to.column - from.column};
    if (to.column < from.column) {
        // Backspace moves one column left, and stops at column 1 whatever the modes.
        Move backspaces = relative;
        backspaces.byBackspaces = true;
        relative = cheaper(shown, relative, backspaces);
    }
    Move lineFeeds{.down = down, .byLineFeeds = true};
    const bool byLineFeeds = down > 0 && costOf(shown, lineFeeds) < costOf(shown, Move{.down = down});
    relative.byLineFeeds = shown.lineFeedKeepsColumn && byLineFeeds;
    const Move best = cheaper(shown, position, relative);
    const Move fromColumnOne{
        .carriageReturn = from.column != 1, .down = down, .byLineFeeds = byLineFeeds, .right = to.column - 1};
    return cheaper(shown, best, fromColumnOne);
}

// Moving right along a row can also be done by writing again the cells in between, when they are
// in the current pen and that takes no more bytes.
std::optional<Move> rewriteUpTo(const FrameState& shown, int column, std::size_t budget)
{
    std::size_t size = 0;
    for (int between = shown.cursor.column; between < column; ++between) {
        const Cell& cell = shown.at({shown.cursor.row, between});
        if (!shown.pen ||
            !looksTheSame(Cell{cell.character, shown.pen->foreground, shown.pen->background, shown.pen->blink}, cell)) {
            return std::nullopt;
        }
        size += shown.glyph(cell.character).size();
        if (size > budget) {
            return std::nullopt;
        }
    }
    return Move{.rewriteFrom = shown.cursor.column, .rewriteTo = column};
}

}  // namespace

std::size_t costOf(const FrameState& shown, const Move& move)
{
    Bytes bytes = counted(shown);
    writeMove(bytes, shown, move);
    return bytes.count;
}

std::optional<Move> chosenMove(const FrameState& shown, Place to)
{
    if (shown.cursor == to) {
        return std::nullopt;
    }
    Move move = cursorMove(shown, shown.cursor, to);
    if (shown.cursor.row == to.row && shown.cursor.column != 0 && shown.cursor.column < to.column) {
        if (const std::optional<Move> rewrite = rewriteUpTo(shown, to.column, costOf(shown, move))) {
            move = *rewrite;
        }
    }
    if (shown.saved.row != 0) {
        // DECRC brings the cursor back to the saved place (and the pen saved with it), and from
        // there a short move may do.
        Move viaSaved = cursorMove(shown, shown.saved, to);
        viaSaved.restore = true;
        if (costOf(shown, viaSaved) < costOf(shown, move)) {
            return viaSaved;
        }
    }
    return move;
}

std::size_t moveCost(const FrameState& shown, Place to)
{
    const std::optional<Move> move = chosenMove(shown, to);
    return move ? costOf(shown, *move) : 0;
}

bool endsInH(const FrameState& shown, const Move& move)
{
    if (move.rewriteTo != 0) {
        const std::string& last = shown.glyph(shown.at({shown.cursor.row, move.rewriteTo - 1}).character);
        return !last.empty() && last.back() == 'H';
    }
    return move.position.row != 0 && !move.carriageReturn && move.down == 0 && move.right == 0;
}

}  // namespace qzm
