#include "terminal/frame_encoder.hpp"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <span>
#include <type_traits>

#include "screen/cp437.hpp"

namespace qzm {

namespace {

constexpr std::string_view csi = "\x1b[";

// The fixed sequences: what they cost is their size, the bytes the terminal gets.
constexpr std::string_view eraseToRowEnd = "\x1b[K";
constexpr std::string_view eraseToRowStart = "\x1b[1K";
constexpr std::string_view eraseToScreenEnd = "\x1b[J";
constexpr std::string_view saveCursor = "\x1b" "7";
constexpr std::string_view restoreCursor = "\x1b" "8";

const std::string& glyph(const ShownFrame& shown, std::uint8_t character)
{
    return shown.abilities->glyphs[character];
}

// The pen that shows `cell`: a blank shows only its background, so the foreground and blinking
// already set can stay.
Pen penFor(const std::optional<Pen>& current, const Cell& cell)
{
    if (cell.character == ' ' && current) {
        return Pen{current->foreground, cell.background, current->blink};
    }
    return penOf(cell);
}

// Byte 0 shows as a blank.
Cell asShown(Cell cell)
{
    if (cell.character == 0) {
        cell.character = ' ';
    }
    return cell;
}

// A blank shows only its background: its foreground and blinking cannot be seen, so a blank in
// another foreground need not be sent again.
bool looksTheSame(const Cell& a, const Cell& b)
{
    if (a.character != b.character || a.background != b.background) {
        return false;
    }
    return a.character == ' ' || (a.foreground == b.foreground && a.blink == b.blink);
}

std::size_t indexOf(int row, int column)
{
    return static_cast<std::size_t>((row - 1) * screenColumns + (column - 1));
}

// The PC palette runs black, blue, green, cyan, red, magenta, brown, light grey; ANSI has blue and
// red, cyan and brown swapped.
int ansiColour(int pcColour)
{
    static constexpr std::array<int, 8> ansiOfPc = {0, 4, 2, 6, 1, 5, 3, 7};
    return ansiOfPc[static_cast<std::size_t>(pcColour & 7)];
}

int foregroundCode(int pcColour) { return (pcColour >= 8 ? 90 : 30) + ansiColour(pcColour); }
int backgroundCode(int pcColour) { return 40 + ansiColour(pcColour); }

// Where the bytes of a sequence go: into a frame, or only counted as the terminal gets them (a line
// feed that output processing sends as CR LF counts two). A way of drawing costs what its bytes count,
// so every cost comes from the one writer of each sequence.
struct Bytes {
    std::string* out = nullptr;  // nothing: only counted
    bool lineFeedKeepsColumn = false;
    std::size_t count = 0;

    void put(char byte)
    {
        count += byte == '\n' && !lineFeedKeepsColumn ? 2 : 1;
        if (out) out->push_back(byte);
    }
    void put(std::string_view text)
    {
        const auto lineFeeds = lineFeedKeepsColumn ? 0 : std::count(text.begin(), text.end(), '\n');
        count += text.size() + static_cast<std::size_t>(lineFeeds);
        if (out) out->append(text);
    }
    void repeat(char byte, int times)
    {
        for (int time = 0; time < times; ++time) put(byte);
    }
    void number(int value)
    {
        if (value >= 0 && value < 100) {  // every row and column, and most counts
            if (value >= 10) put(static_cast<char>('0' + value / 10));
            put(static_cast<char>('0' + value % 10));
            return;
        }
        char digits[12];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        put(std::string_view(digits, static_cast<std::size_t>(end - digits)));
    }
};

Bytes counted(const ShownFrame& shown) { return Bytes{nullptr, shown.lineFeedKeepsColumn, 0}; }
Bytes into(std::string& out, const ShownFrame& shown) { return Bytes{&out, shown.lineFeedKeepsColumn, 0}; }

// SGR from the pen set to `to`; without colours only the reset and blinking are sent.
void writePen(Bytes& bytes, const ShownFrame& shown, const Pen& to)
{
    const std::optional<Pen>& from = shown.pen;
    const bool colour = shown.abilities->colour;
    bool first = true;
    auto add = [&](int code) {
        bytes.put(first ? csi : ";");
        first = false;
        bytes.number(code);
    };
    if (!from) {
        add(0);  // whatever else the terminal had set (bold, reverse, ...) goes too
    }
    if (colour && (!from || from->foreground != to.foreground)) {
        add(foregroundCode(to.foreground));
    }
    if (colour && (!from || from->background != to.background)) {
        add(backgroundCode(to.background));
    }
    if (from ? from->blink != to.blink : to.blink) {
        add(to.blink ? 5 : 25);
    }
    if (!first) {
        bytes.put('m');
    }
}

void appendPen(std::string& out, const ShownFrame& shown, const Pen& to)
{
    Bytes bytes = into(out, shown);
    writePen(bytes, shown, to);
}

// A move of the cursor, in the order its parts are sent: DECRC, a position (CUP), CR, the rows down
// (up when negative) by CUD or CUU or by line feeds, the columns right (left when negative) by CUF or
// CUB or by backspaces, and cells of the cursor's row written again.
struct Move {
    bool restore = false;
    int row = 0;  // a position, unless 0
    int column = 0;
    bool carriageReturn = false;
    int down = 0;
    bool byLineFeeds = false;
    int right = 0;
    bool byBackspaces = false;
    int rewriteFrom = 0;  // the columns rewriteFrom to rewriteTo - 1 written again, unless 0
    int rewriteTo = 0;
};

void writeRelative(Bytes& bytes, int count, char forward, char backward)
{
    if (count == 0) {
        return;
    }
    bytes.put(csi);
    if (std::abs(count) != 1) {
        bytes.number(std::abs(count));
    }
    bytes.put(count > 0 ? forward : backward);
}

void writeMove(Bytes& bytes, const ShownFrame& shown, const Move& move)
{
    if (move.restore) {
        bytes.put(restoreCursor);
    }
    if (move.row != 0) {
        bytes.put(csi);
        if (move.row != 1 || move.column != 1) {
            bytes.number(move.row);
            if (move.column != 1) {
                bytes.put(';');
                bytes.number(move.column);
            }
        }
        bytes.put('H');
    }
    if (move.carriageReturn) {
        bytes.put('\r');
    }
    if (move.byLineFeeds) {
        bytes.repeat('\n', move.down);
    } else {
        writeRelative(bytes, move.down, 'B', 'A');
    }
    if (move.byBackspaces) {
        bytes.repeat('\b', -move.right);
    } else {
        writeRelative(bytes, move.right, 'C', 'D');
    }
    for (int column = move.rewriteFrom; column < move.rewriteTo; ++column) {
        bytes.put(glyph(shown, shown.cells[indexOf(shown.cursorRow, column)].character));
    }
}

std::size_t costOf(const ShownFrame& shown, const Move& move)
{
    Bytes bytes = counted(shown);
    writeMove(bytes, shown, move);
    return bytes.count;
}

// The bytes that reach the terminal: a line feed is sent as CR LF by the terminal's output
// processing unless qzm could turn that off.
std::size_t sentBytes(const ShownFrame& shown, std::string_view text)
{
    Bytes bytes = counted(shown);
    bytes.put(text);
    return bytes.count;
}

// `other` where it costs less than `one`.
const Move& cheaper(const ShownFrame& shown, const Move& one, const Move& other)
{
    return costOf(shown, other) < costOf(shown, one) ? other : one;
}

// The shortest way from (fromRow, fromColumn) to (row, column), a row of 0 for a place not known: a
// position, moves relative to the cursor, or CR and moves from column 1. LF is used only from column 1,
// unless it keeps the column, and never past the rows shown, so that neither a CR added to it nor a
// scroll can come of it; no scroll region is set while cells are drawn.
Move cursorMove(const ShownFrame& shown, int fromRow, int fromColumn, int row, int column)
{
    const Move position{.row = row, .column = column};
    if (fromRow == 0 || fromColumn == 0) {
        return position;
    }
    const int down = row - fromRow;
    Move relative{.down = down, .right = column - fromColumn};
    if (column < fromColumn) {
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
        .carriageReturn = fromColumn != 1, .down = down, .byLineFeeds = byLineFeeds, .right = column - 1};
    return cheaper(shown, best, fromColumnOne);
}

// Moving right along a row can also be done by writing again the cells in between, when they are
// in the current pen and that takes no more bytes.
std::optional<Move> rewriteUpTo(const ShownFrame& shown, int column, std::size_t budget)
{
    std::size_t size = 0;
    for (int between = shown.cursorColumn; between < column; ++between) {
        const Cell& cell = shown.cells[indexOf(shown.cursorRow, between)];
        if (!shown.pen ||
            !looksTheSame(Cell{cell.character, shown.pen->foreground, shown.pen->background, shown.pen->blink}, cell)) {
            return std::nullopt;
        }
        size += glyph(shown, cell.character).size();
        if (size > budget) {
            return std::nullopt;
        }
    }
    return Move{.rewriteFrom = shown.cursorColumn, .rewriteTo = column};
}

// The cheapest move from where the cursor is to (row, column); nothing when it is there.
std::optional<Move> chosenMove(const ShownFrame& shown, int row, int column)
{
    if (shown.cursorRow == row && shown.cursorColumn == column) {
        return std::nullopt;
    }
    Move move = cursorMove(shown, shown.cursorRow, shown.cursorColumn, row, column);
    if (shown.cursorRow == row && shown.cursorColumn != 0 && shown.cursorColumn < column) {
        if (const std::optional<Move> rewrite = rewriteUpTo(shown, column, costOf(shown, move))) {
            move = *rewrite;
        }
    }
    if (shown.savedRow != 0) {
        // DECRC brings the cursor back to the saved place (and the pen saved with it), and from
        // there a short move may do.
        Move viaSaved = cursorMove(shown, shown.savedRow, shown.savedColumn, row, column);
        viaSaved.restore = true;
        if (costOf(shown, viaSaved) < costOf(shown, move)) {
            return viaSaved;
        }
    }
    return move;
}

// Whether the bytes of a move end in 'H', as a position does (and a rewritten cell may).
bool endsInH(const ShownFrame& shown, const Move& move)
{
    if (move.rewriteTo != 0) {
        const std::string& last = glyph(shown, shown.cells[indexOf(shown.cursorRow, move.rewriteTo - 1)].character);
        return !last.empty() && last.back() == 'H';
    }
    return move.row != 0 && !move.carriageReturn && move.down == 0 && move.right == 0;
}

void moveCursor(std::string& out, ShownFrame& shown, int row, int column)
{
    const std::optional<Move> move = chosenMove(shown, row, column);
    if (!move) {
        return;
    }
    Bytes bytes = into(out, shown);
    writeMove(bytes, shown, *move);
    if (move->restore) {
        shown.pen = shown.savedPen;
    } else if (endsInH(shown, *move)) {
        // A place reached by a position more often than the saved one (and three times at least)
        // is saved instead.
        std::uint8_t& reached = shown.positionsReached[indexOf(row, column)];
        reached = static_cast<std::uint8_t>(std::min(reached + 1, 255));
        const std::uint8_t savedReached =
            shown.savedRow == 0 ? 2 : shown.positionsReached[indexOf(shown.savedRow, shown.savedColumn)];
        if (reached > savedReached) {
            out += saveCursor;
            shown.savedRow = row;
            shown.savedColumn = column;
            shown.savedPen = shown.pen;
        }
    }
    shown.cursorRow = row;
    shown.cursorColumn = column;
}

void setPen(std::string& out, ShownFrame& shown, const Pen& pen)
{
    if (shown.pen != pen) {  // the same pen takes no bytes
        appendPen(out, shown, pen);
        shown.pen = pen;
    }
}

void drawCell(std::string& out, ShownFrame& shown, int row, int column, const Cell& cell)
{
    moveCursor(out, shown, row, column);
    setPen(out, shown, penFor(shown.pen, cell));
    out += glyph(shown, cell.character);
    shown.cells[indexOf(row, column)] = cell;
    // With autowrap off the cursor stays on column 80, but terminals differ on whether a wrap is
    // still pending there: better to place it afresh.
    shown.cursorColumn = column == screenColumns ? 0 : column + 1;
    shown.cursorRow = column == screenColumns ? 0 : row;
}

// The cells from (row, column) on to the right that a run of blanks of one background must change:
// up to the last blank of the run that the terminal does not show yet.
int blankSpan(const Screen& screen, const ShownFrame& shown, int row, int column, std::uint8_t background)
{
    int span = 0;
    for (int at = column; at <= screenColumns; ++at) {
        const Cell cell = asShown(screen.at(row, at));
        if (cell.character != ' ' || cell.background != background) {
            break;
        }
        if (!looksTheSame(cell, shown.cells[indexOf(row, at)])) {
            span = at - column + 1;
        }
    }
    return span;
}

bool isBlankIn(const Cell& cell, std::uint8_t background)
{
    const Cell shown = asShown(cell);
    return shown.character == ' ' && shown.background == background;
}

bool rowIsBlank(const Screen& screen, int row, int fromColumn, int toColumn, std::uint8_t background);

// For each row of the screen, by row number, the background all of it is blank in; -1: none.
using BlankRows = std::array<int, screenRows + 1>;

BlankRows blankRowsOf(const ShownFrame& shown, const Screen& screen)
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

// The same cell or row of cells, compared as bytes: a cell has no padding.
static_assert(std::has_unique_object_representations_v<Cell> && sizeof(Cell) == sizeof(std::uint32_t));

bool sameCell(const Cell& one, const Cell& other)
{
    return std::bit_cast<std::uint32_t>(one) == std::bit_cast<std::uint32_t>(other);
}

bool sameCells(const Cell* one, const Cell* other)
{
    return std::memcmp(one, other, sizeof(Cell) * screenColumns) == 0;
}

// Whether row `shownRow` of the terminal looks like row `row` of the screen: at once when their cells
// are the same, as they are once a frame is drawn, else cell by cell.
bool rowsLookTheSame(const ShownFrame& shown, int shownRow, const Screen& screen, int row)
{
    const Cell* shownCells = &shown.cells[indexOf(shownRow, 1)];
    const Cell* screenCells = &screen.at(row, 1);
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

// The rows a frame must draw: those that did not look as they should when it began. Drawing one row
// never makes another look wrong, so no other row need be looked at again.
struct RowsToDraw {
    std::array<bool, screenRows + 1> row{};  // by row number
    int count = 0;
};

// The terminal's row takes the cells of the screen's that it looks like: a blank's foreground and
// blinking, which cannot be seen, and byte 0 as the blank it shows. Afterwards the two compare at once.
void settleRow(ShownFrame& shown, const Screen& screen, int row)
{
    Cell* cells = &shown.cells[indexOf(row, 1)];
    std::memcpy(cells, &screen.at(row, 1), sizeof(Cell) * screenColumns);
    for (int column = 0; column < screenColumns; ++column) {
        if (cells[column].character == 0) {
            cells[column].character = ' ';
        }
    }
}

// The rows that do not look as they should; the others are settled.
RowsToDraw rowsToDraw(ShownFrame& shown, const Screen& screen)
{
    RowsToDraw rows;
    for (int row = 1; row <= shown.rowsShown; ++row) {
        if (shown.rowWrites[static_cast<std::size_t>(row - 1)] == screen.rowWrite(row)) {
            continue;  // not written since it was shown as it is
        }
        if (sameCells(&shown.cells[indexOf(row, 1)], &screen.at(row, 1))) {
            continue;
        }
        if (rowsLookTheSame(shown, row, screen, row)) {
            settleRow(shown, screen, row);
        } else {
            rows.row[static_cast<std::size_t>(row)] = true;
            ++rows.count;
        }
    }
    return rows;
}

// Settles the rows drawn; every row shown looks as it should now, as written last.
void settleRows(ShownFrame& shown, const Screen& screen, const RowsToDraw& drawn)
{
    for (int row = 1, settled = 0; row <= shown.rowsShown && settled < drawn.count; ++row) {
        if (drawn.row[static_cast<std::size_t>(row)]) {
            settleRow(shown, screen, row);
            ++settled;
        }
    }
    for (int row = 1; row <= shown.rowsShown; ++row) {
        shown.rowWrites[static_cast<std::size_t>(row - 1)] = screen.rowWrite(row);
    }
}

// A key of what a row of cells looks like: rows that look the same have the same key.
std::uint64_t lookKey(const Cell* cells)
{
    std::uint64_t key = 0xcbf29ce484222325;
    for (int column = 0; column < screenColumns; ++column) {
        const Cell& cell = cells[column];
        const bool blank = cell.character == ' ' || cell.character == 0;
        const std::uint32_t look = blank ? std::uint32_t{' '} | std::uint32_t{cell.background} << 8
                                         : std::uint32_t{cell.character} | std::uint32_t{cell.background} << 8 |
                                               std::uint32_t{cell.foreground} << 16 | std::uint32_t{cell.blink} << 24;
        key = (key ^ look) * 0x100000001b3;
    }
    return key;
}

// Whether two rows of cells look the same, whichever of them the terminal shows.
bool cellsLookTheSame(const Cell* one, const Cell* other)
{
    for (int column = 0; column < screenColumns; ++column) {
        if (!sameCell(one[column], other[column]) && !looksTheSame(asShown(one[column]), asShown(other[column]))) {
            return false;
        }
    }
    return true;
}

// Whether any cell from (row, column) to the end of the row does not look as it should yet.
bool changesFrom(const ShownFrame& shown, const Screen& screen, int row, int column)
{
    for (int at = column; at <= screenColumns; ++at) {
        if (!looksTheSame(asShown(screen.at(row, at)), shown.cells[indexOf(row, at)])) {
            return true;
        }
    }
    return false;
}

std::size_t moveCost(const ShownFrame& shown, int row, int column)
{
    const std::optional<Move> move = chosenMove(shown, row, column);
    return move ? costOf(shown, *move) : 0;
}

// The ways of bringing blanks to the terminal other than writing them, all in the current background.
enum class Erase { None, Characters, ToRowEnd, ToRowStart, ToScreenEnd };

// A run of blanks that must change is erased rather than written when that takes fewer bytes: ED
// when the rest of the screen is to be blank, EL to the end or from the start of the row, ECH for
// a span in between. Gives the cells of the row dealt with from `column` on, or 0: write them.
int eraseBlanks(std::string& out, ShownFrame& shown, const Screen& screen, const RowsToDraw& pending,
                const BlankRows& blankRows, int row, int column, const Cell& blank)
{
    const std::uint8_t background = blank.background;
    const int span = blankSpan(screen, shown, row, column, background);
    const std::size_t here = moveCost(shown, row, column);
    // Every erase costs its sequence at least (ECH's is longer than these): blanks that cost no more
    // are written, as the blanks between the words of a text.
    constexpr std::size_t shortestErase = std::min(eraseToRowEnd.size(), eraseToScreenEnd.size());
    if (here + static_cast<std::size_t>(span) <= shortestErase) {
        return 0;
    }
    int runEnd = column;
    while (runEnd < screenColumns && isBlankIn(screen.at(row, runEnd + 1), background)) {
        ++runEnd;
    }
    const std::string characters = std::string(csi) + std::to_string(span) + "X";
    const bool moreInRow = changesFrom(shown, screen, row, column + span);

    Erase best = Erase::None;
    std::size_t bestCost = here + static_cast<std::size_t>(span);  // the blanks written
    auto consider = [&](Erase erase, std::size_t cost) {
        if (cost < bestCost) {
            best = erase;
            bestCost = cost;
        }
    };
    consider(Erase::Characters, here + characters.size() + (moreInRow ? costOf(shown, Move{.right = span}) : 0));
    // An erase to the end may start further left, over blanks that are to stay blanks, where the
    // cursor is or where it gets to more cheaply.
    int runStart = column;
    while (runStart > 1 && isBlankIn(screen.at(row, runStart - 1), background)) {
        --runStart;
    }
    int endErase = column;
    std::size_t endEraseMove = here;
    for (const int start : {runStart, shown.cursorRow == row ? shown.cursorColumn : column}) {
        if (start >= runStart && start < column && moveCost(shown, row, start) < endEraseMove) {
            endErase = start;
            endEraseMove = moveCost(shown, row, start);
        }
    }
    if (runEnd == screenColumns) {
        // ED when every row below is to be blank in this background and one of them is not yet.
        bool belowChanges = false;
        for (int below = row + 1; below <= shown.rowsShown && !belowChanges; ++below) {
            belowChanges =
                pending.row[static_cast<std::size_t>(below)] && !rowsLookTheSame(shown, below, screen, below);
        }
        bool belowBlank = belowChanges;
        for (int below = row + 1; below <= shown.rowsShown && belowBlank; ++below) {
            belowBlank = blankRows[static_cast<std::size_t>(below)] == background;
        }
        const bool toScreenEnd = belowBlank && belowChanges;
        consider(toScreenEnd ? Erase::ToScreenEnd : Erase::ToRowEnd,
                 endEraseMove + (toScreenEnd ? eraseToScreenEnd : eraseToRowEnd).size());
    }
    const int spanEnd = column + span - 1;
    if (rowIsBlank(screen, row, 1, column - 1, background)) {
        consider(Erase::ToRowStart, moveCost(shown, row, spanEnd) + eraseToRowStart.size());  // from the span's end
    }
    if (best == Erase::None) {
        return 0;
    }
    const bool toTheEnd = best == Erase::ToRowEnd || best == Erase::ToScreenEnd;
    int from = toTheEnd ? endErase : column;
    int to = spanEnd;
    moveCursor(out, shown, row, best == Erase::ToRowStart ? spanEnd : from);
    setPen(out, shown, penFor(shown.pen, blank));
    switch (best) {
    case Erase::Characters:
        out += characters;
        break;
    case Erase::ToRowEnd:
    case Erase::ToScreenEnd:
        out += best == Erase::ToRowEnd ? eraseToRowEnd : eraseToScreenEnd;
        to = screenColumns;
        break;
    case Erase::ToRowStart:
        out += eraseToRowStart;
        from = 1;
        break;
    case Erase::None: break;
    }
    const Cell erased{' ', shown.pen->foreground, background, false};
    for (int at = from; at <= to; ++at) {
        shown.cells[indexOf(row, at)] = erased;
    }
    if (best == Erase::ToScreenEnd) {
        std::fill(shown.cells.begin() + static_cast<std::ptrdiff_t>(indexOf(row + 1, 1)), shown.cells.end(), erased);
    }
    return to - column + 1;
}

void clearAll(std::string& out, ShownFrame& shown)
{
    const Cell blank{};
    shown.pen.reset();
    appendPen(out, shown, penOf(blank));
    out += csi;
    out += "2J";  // in the blank's colours, where the terminal erases in the current background
    shown.pen = penOf(blank);
    shown.cells.fill(blank);
    shown.rowWrites.fill(ShownFrame::notShown);
    shown.known = true;
}

// The order in which the rows are drawn.
struct RowOrder {
    bool upwards = false;  // from the bottom row up, else from the top down
    int lastRow = 0;       // drawn after all the others; 0: none
};

// The rows of `toDraw` in the order they are drawn.
struct RowList {
    std::array<int, screenRows> rows{};
    int count = 0;
    bool operator==(const RowList&) const = default;
};

RowList rowList(const ShownFrame& shown, const RowsToDraw& toDraw, RowOrder order)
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

// The cells of `toDraw` that differ from what the terminal shows, row by row in the order of `list`.
std::string drawCells(ShownFrame& shown, const Screen& screen, const RowsToDraw& toDraw, const BlankRows& blankRows,
                      const RowList& list)
{
    std::string out;
    RowsToDraw pending = toDraw;  // a row drawn looks as it should, and nothing drawn after changes that
    for (const int row : std::span(list.rows).first(static_cast<std::size_t>(list.count))) {
        const Cell* screenCells = &screen.at(row, 1);
        const Cell* shownCells = &shown.cells[indexOf(row, 1)];
        for (int column = 1; column <= screenColumns; ++column) {
            if (sameCell(screenCells[column - 1], shownCells[column - 1])) {
                continue;  // the same cell, as most are
            }
            const Cell cell = asShown(screenCells[column - 1]);
            if (looksTheSame(cell, shownCells[column - 1])) {
                continue;
            }
            const int erased =
                cell.character == ' ' ? eraseBlanks(out, shown, screen, pending, blankRows, row, column, cell) : 0;
            if (erased != 0) {
                column += erased - 1;
                continue;
            }
            drawCell(out, shown, row, column, cell);
        }
        pending.row[static_cast<std::size_t>(row)] = false;
    }
    return out;
}

// The last row of the viewport that the terminal shows.
int shownViewportBottom(const ShownFrame& shown, const Screen& screen)
{
    return std::min(screen.viewportBottom, shown.rowsShown);
}

// The background that the rows scrolled into the viewport are to have: that of its last row shown.
std::uint8_t scrolledInBackground(const ShownFrame& shown, const Screen& screen)
{
    return screen.at(shownViewportBottom(shown, screen), 1).background;
}

// The lines by which the viewport seems to have scrolled up since the frame shown: the count after
// which most of its rows look as they should, when that is more than now (a count of the whole
// viewport blanks it). 0: none.
int scrolledLines(const ShownFrame& shown, const Screen& screen, const RowsToDraw& changed)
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
        shownLooks[static_cast<std::size_t>(row)] = lookOf(&shown.cells[indexOf(row, 1)]);
        screenLooks[static_cast<std::size_t>(row)] = lookOf(&screen.at(row, 1));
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

// A block of rows that scrolling clears: all of them blank in one background on the screen, and
// `lines` the rows of it that the terminal still shows otherwise, counted from its top.
struct Scroll {
    int top = 0;
    int bottom = 0;
    int lines = 0;
    std::uint8_t background = 0;
};

// Scrolls rows `top` to `bottom` up by `lines` on the terminal: LF at the bottom of a scroll region
// set around them, the rows coming in blank in the current background. The region is always given
// in full and then reset, so that a terminal larger than the screen scrolls only those rows.
std::string scrollRows(ShownFrame& shown, const Scroll& scroll)
{
    std::string out = std::string(csi) + std::to_string(scroll.top) + ";" + std::to_string(scroll.bottom) + "r";
    shown.cursorRow = 0;  // not every terminal homes the cursor on DECSTBM
    shown.cursorColumn = 0;
    moveCursor(out, shown, scroll.bottom, 1);
    setPen(out, shown, penFor(shown.pen, Cell{' ', 7, scroll.background, false}));
    out.append(static_cast<std::size_t>(scroll.lines), '\n');
    out += csi;
    out += "r";
    shown.cursorRow = 0;
    shown.cursorColumn = 0;
    const Cell blank{' ', shown.pen->foreground, scroll.background, false};
    for (int row = scroll.top; row <= scroll.bottom; ++row) {
        shown.rowWrites[static_cast<std::size_t>(row - 1)] = ShownFrame::notShown;
        for (int column = 1; column <= screenColumns; ++column) {
            shown.cells[indexOf(row, column)] =
                row + scroll.lines <= scroll.bottom ? shown.cells[indexOf(row + scroll.lines, column)] : blank;
        }
    }
    return out;
}

// The largest block of rows to be blank that the terminal does not show blank yet, to be cleared
// by a scroll rather than row by row; nothing when no block has three such rows.
std::optional<Scroll> blankBlock(const ShownFrame& shown, const RowsToDraw& toDraw, const BlankRows& blankRows)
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

void placeCursor(std::string& out, ShownFrame& shown, const Screen& screen)
{
    moveCursor(out, shown, screen.cursorRow, std::min(screen.cursorColumn, screenColumns));
    if (shown.cursorShape != screen.cursorShape) {
        // DECSCUSR: steady underline while overtyping, steady block while inserting.
        out += csi;
        out += screen.cursorShape == CursorShape::Underline ? "4 q" : "2 q";
        shown.cursorShape = screen.cursorShape;
    }
    // What is typed next comes in the current colour: set it now, so that the echo of a character
    // is that character alone.
    const Pen typing = penOf(cellInCurrentColour(screen, ' '));
    appendPen(out, shown, typing);
    shown.pen = typing;
    if (!shown.cursorShown) {
        out += csi;
        out += "?25h";
        shown.cursorShown = true;
    }
}

// The cursor is shown where the screen shows it, unless that is on a row the terminal lacks.
bool cursorToShow(const ShownFrame& shown, const Screen& screen)
{
    return screen.cursorVisible && screen.cursorRow <= shown.rowsShown;
}

void hideCursor(std::string& out, ShownFrame& shown)
{
    if (shown.cursorShown) {
        out += csi;
        out += "?25l";
        shown.cursorShown = false;
    }
}

}  // namespace

const TerminalAbilities& utf8ColourTerminal()
{
    static const TerminalAbilities terminal;
    return terminal;
}

std::string encodeFrame(ShownFrame& shown, const Screen& screen)
{
    std::string out;
    if (shown.rowsShown != shown.rowsDrawn) {
        shown.known = false;
        shown.savedRow = 0;  // the place saved may be on a row no longer shown
        shown.positionsReached.fill(0);
        shown.rowsDrawn = shown.rowsShown;
    }
    const bool cursorShown = cursorToShow(shown, screen);
    if (!cursorShown) {
        hideCursor(out, shown);
    }
    if (!shown.known) {
        clearAll(out, shown);
    }
    // The frame is drawn in the way that takes fewer bytes: downwards or upwards (from where the
    // cursor was left, often below), each also with the cursor's row last, so that the cursor ends
    // where it is to be shown; and each as it is, after scrolling the viewport where its rows moved
    // up, or after clearing a block of rows by a scroll. Each way is tried on a scratch copy, and
    // the cheapest drawn for real.
    const RowsToDraw changed = rowsToDraw(shown, screen);
    BlankRows blankRows;
    blankRows.fill(-1);  // looked at only where a frame draws two rows or more
    auto draw = [&](ShownFrame& frame, const RowsToDraw& toDraw, const RowList& list) {
        std::string bytes = drawCells(frame, screen, toDraw, blankRows, list);
        if (cursorShown) {
            placeCursor(bytes, frame, screen);
        }
        return bytes;
    };
    if (changed.count <= 1) {
        // One row or none: every way but the plain one needs more rows to pay, and every order draws
        // the same. The common frame, a character typed on the cursor's row, comes here.
        out += draw(shown, changed, rowList(shown, changed, RowOrder{}));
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
    std::array<std::optional<ShownFrame>, 2> trials;  // made as copies, not made and then copied
    int best = -1;
    std::string bestBytes;
    std::size_t bestCost = 0;
    RowsToDraw bestRows;
    std::optional<ShownFrame> scrolled;
    for (std::size_t way = 0; way < scrolls.size(); ++way) {
        if (way > 0 && !scrolls[way]) {
            continue;
        }
        const ShownFrame* start = &shown;
        std::string scroll;
        RowsToDraw toDraw = changed;
        if (scrolls[way]) {
            scrolled.emplace(shown);
            scroll = scrollRows(*scrolled, *scrolls[way]);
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
            ShownFrame& trial = trials[best == 0 ? 1 : 0].emplace(*start);
            std::string bytes = scroll + draw(trial, toDraw, lists[order]);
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

std::string encodeEnlargeRequest(ShownFrame& shown, std::string_view request, int rows, int columns)
{
    std::string out;
    hideCursor(out, shown);
    out += csi;
    out += "0m";
    out += csi;
    out += "2J";
    out += csi;
    out += "H";
    if (rows >= 1 && columns >= 1) {
        out += request.substr(0, static_cast<std::size_t>(columns));
    }
    const std::optional<CursorShape> shape = shown.cursorShape;
    const TerminalAbilities* abilities = shown.abilities;
    const bool lineFeedKeepsColumn = shown.lineFeedKeepsColumn;
    const int rowsShown = shown.rowsShown;
    shown = ShownFrame{};
    shown.rowsShown = rowsShown;
    shown.rowsDrawn = rowsShown;
    shown.cursorShape = shape;
    shown.abilities = abilities;
    shown.lineFeedKeepsColumn = lineFeedKeepsColumn;
    return out;
}

}  // namespace qzm
