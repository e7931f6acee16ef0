#include "console/terminal/frame_encoder.hpp"

#include <algorithm>
#include <cstdlib>

#include "console/cp437.hpp"

namespace qzm {

namespace {

constexpr std::string_view csi = "\x1b[";

const std::string& glyph(const ShownFrame& shown, std::uint8_t character)
{
    return shown.abilities->glyphs[character];
}

Pen penOf(const Cell& cell) { return Pen{cell.foreground, cell.background, cell.blink}; }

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

// Without colours only the reset and blinking are sent.
void appendPen(std::string& out, const ShownFrame& shown, const Pen& to)
{
    const std::optional<Pen>& from = shown.pen;
    const bool colour = shown.abilities->colour;
    std::string codes;
    auto add = [&codes](int code) {
        codes += codes.empty() ? "" : ";";
        codes += std::to_string(code);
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
    if (!codes.empty()) {
        out += csi;
        out += codes;
        out += 'm';
    }
}

std::string relativeMove(int count, char forward, char backward)
{
    if (count == 0) {
        return {};
    }
    const int distance = std::abs(count);
    return std::string(csi) + (distance == 1 ? "" : std::to_string(distance)) + (count > 0 ? forward : backward);
}

std::string absoluteMove(int row, int column)
{
    if (row == 1 && column == 1) {
        return std::string(csi) + "H";
    }
    return std::string(csi) + std::to_string(row) + (column == 1 ? "" : ";" + std::to_string(column)) + "H";
}

// The shortest way from where the cursor is to (row, column). LF is used only from column 1 and
// never past row 25, so that neither a CR added by the terminal's output processing nor a scroll
// can come of it; no scroll region is set while cells are drawn.
std::string cursorMove(const ShownFrame& shown, int row, int column)
{
    std::string absolute = absoluteMove(row, column);
    if (shown.cursorRow == 0 || shown.cursorColumn == 0) {
        return absolute;
    }
    std::string horizontal = relativeMove(column - shown.cursorColumn, 'C', 'D');
    if (column < shown.cursorColumn) {
        // Backspace moves one column left, and stops at column 1 whatever the modes.
        std::string backspaces(static_cast<std::size_t>(shown.cursorColumn - column), '\b');
        horizontal = backspaces.size() < horizontal.size() ? backspaces : horizontal;
    }
    std::string vertical = relativeMove(row - shown.cursorRow, 'B', 'A');
    std::string best = vertical + horizontal;
    if (column == 1) {
        const std::string toColumnOne = shown.cursorColumn == 1 ? "" : "\r";
        const int down = row - shown.cursorRow;
        std::string lineFeeds = toColumnOne + (down > 0 ? std::string(static_cast<std::size_t>(down), '\n') : vertical);
        best = lineFeeds.size() < best.size() ? lineFeeds : best;
    }
    return best.size() < absolute.size() ? best : absolute;
}

// Moving right along a row can also be done by writing again the cells in between, when they are
// in the current pen and that takes fewer bytes.
std::optional<std::string> rewriteUpTo(const ShownFrame& shown, int column, std::size_t budget)
{
    std::string cells;
    for (int between = shown.cursorColumn; between < column; ++between) {
        const Cell& cell = shown.cells[indexOf(shown.cursorRow, between)];
        if (!shown.pen ||
            !looksTheSame(Cell{cell.character, shown.pen->foreground, shown.pen->background, shown.pen->blink}, cell)) {
            return std::nullopt;
        }
        cells += glyph(shown, cell.character);
        if (cells.size() > budget) {
            return std::nullopt;
        }
    }
    return cells;
}

void moveCursor(std::string& out, ShownFrame& shown, int row, int column)
{
    if (shown.cursorRow == row && shown.cursorColumn == column) {
        return;
    }
    std::string move = cursorMove(shown, row, column);
    if (shown.cursorRow == row && shown.cursorColumn != 0 && shown.cursorColumn < column) {
        if (std::optional<std::string> rewrite = rewriteUpTo(shown, column, move.size())) {
            move = std::move(*rewrite);
        }
    }
    out += move;
    shown.cursorRow = row;
    shown.cursorColumn = column;
}

void setPen(std::string& out, ShownFrame& shown, const Pen& pen)
{
    appendPen(out, shown, pen);
    shown.pen = pen;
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

bool rowIsBlank(const Screen& screen, int row, int fromColumn, int toColumn, std::uint8_t background)
{
    for (int column = fromColumn; column <= toColumn; ++column) {
        if (!isBlankIn(screen.at(row, column), background)) {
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
    std::string move;
    ShownFrame probe = shown;
    moveCursor(move, probe, row, column);
    return move.size();
}

// The ways of bringing blanks to the terminal other than writing them, all in the current background.
enum class Erase { None, Characters, ToRowEnd, ToRowStart, ToScreenEnd };

// A run of blanks that must change is erased rather than written when that takes fewer bytes: ED
// when the rest of the screen is to be blank, EL to the end or from the start of the row, ECH for
// a span in between. Gives the cells of the row dealt with from `column` on, or 0: write them.
int eraseBlanks(std::string& out, ShownFrame& shown, const Screen& screen, int row, int column, const Cell& blank)
{
    const std::uint8_t background = blank.background;
    const int span = blankSpan(screen, shown, row, column, background);
    int runEnd = column;
    while (runEnd < screenColumns && isBlankIn(screen.at(row, runEnd + 1), background)) {
        ++runEnd;
    }
    const std::string characters = std::string(csi) + std::to_string(span) + "X";
    const bool moreInRow = changesFrom(shown, screen, row, column + span);

    const std::size_t here = moveCost(shown, row, column);
    Erase best = Erase::None;
    std::size_t bestCost = here + static_cast<std::size_t>(span);  // the blanks written
    auto consider = [&](Erase erase, std::size_t cost) {
        if (cost < bestCost) {
            best = erase;
            bestCost = cost;
        }
    };
    consider(Erase::Characters, here + characters.size() + (moreInRow ? relativeMove(span, 'C', 'D').size() : 0));
    if (runEnd == screenColumns) {
        bool belowChanges = false;
        bool belowBlank = true;
        for (int below = row + 1; below <= screenRows && belowBlank; ++below) {
            belowBlank = rowIsBlank(screen, below, 1, screenColumns, background);
            belowChanges = belowChanges || changesFrom(shown, screen, below, 1);
        }
        consider(belowBlank && belowChanges ? Erase::ToScreenEnd : Erase::ToRowEnd, here + 3);
    }
    const int spanEnd = column + span - 1;
    if (rowIsBlank(screen, row, 1, column - 1, background)) {
        consider(Erase::ToRowStart, moveCost(shown, row, spanEnd) + 4);  // EL 1 from the end of the span
    }
    if (best == Erase::None) {
        return 0;
    }
    int from = column;
    int to = spanEnd;
    moveCursor(out, shown, row, best == Erase::ToRowStart ? spanEnd : column);
    setPen(out, shown, penFor(shown.pen, blank));
    switch (best) {
    case Erase::Characters:
        out += characters;
        break;
    case Erase::ToRowEnd:
    case Erase::ToScreenEnd:
        out += csi;
        out += best == Erase::ToRowEnd ? "K" : "J";
        to = screenColumns;
        break;
    case Erase::ToRowStart:
        out += csi;
        out += "1K";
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
    shown.known = true;
}

// The cells that differ from what the terminal shows, row by row.
std::string drawCells(ShownFrame& shown, const Screen& screen)
{
    std::string out;
    for (int row = 1; row <= screenRows; ++row) {
        for (int column = 1; column <= screenColumns; ++column) {
            const Cell cell = asShown(screen.at(row, column));
            if (looksTheSame(cell, shown.cells[indexOf(row, column)])) {
                continue;
            }
            if (const int erased = cell.character == ' ' ? eraseBlanks(out, shown, screen, row, column, cell) : 0) {
                column += erased - 1;
                continue;
            }
            drawCell(out, shown, row, column, cell);
        }
    }
    return out;
}

bool rowsLookTheSame(const ShownFrame& shown, int shownRow, const Screen& screen, int row)
{
    for (int column = 1; column <= screenColumns; ++column) {
        if (!looksTheSame(asShown(screen.at(row, column)), shown.cells[indexOf(shownRow, column)])) {
            return false;
        }
    }
    return true;
}

// The background that the rows scrolled into the viewport are to have: that of its last row.
std::uint8_t scrolledInBackground(const Screen& screen) { return screen.at(screen.viewportBottom, 1).background; }

// The lines by which the viewport seems to have scrolled up since the frame shown: the count after
// which most of its rows look as they should, when that is more than now (a count of the whole
// viewport blanks it). 0: none.
int scrolledLines(const ShownFrame& shown, const Screen& screen)
{
    const int top = screen.viewportTop;
    const int bottom = screen.viewportBottom;
    if (bottom <= top) {
        return 0;
    }
    int rightNow = 0;
    for (int row = top; row <= bottom; ++row) {
        rightNow += rowsLookTheSame(shown, row, screen, row) ? 1 : 0;
    }
    if (bottom - top + 1 - rightNow < 2) {
        return 0;  // a row or none to draw: a scroll cannot pay
    }
    const std::uint8_t background = scrolledInBackground(screen);
    int best = 0;
    int bestRight = rightNow;
    for (int lines = 1; lines <= bottom - top + 1; ++lines) {
        int right = 0;
        for (int row = top; row <= bottom; ++row) {
            const bool moved = row + lines <= bottom;
            right += (moved ? rowsLookTheSame(shown, row + lines, screen, row)
                            : rowIsBlank(screen, row, 1, screenColumns, background))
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

// Scrolls the viewport up by `lines` on the terminal: LF at the bottom of a scroll region set around
// it, the rows coming in blank in the current background. The region is always given in full and
// then reset, so that a terminal larger than the screen scrolls only the viewport.
std::string scrollViewport(ShownFrame& shown, const Screen& screen, int lines)
{
    const int top = screen.viewportTop;
    const int bottom = screen.viewportBottom;
    std::string out = std::string(csi) + std::to_string(top) + ";" + std::to_string(bottom) + "r";
    shown.cursorRow = 0;  // not every terminal homes the cursor on DECSTBM
    shown.cursorColumn = 0;
    const std::uint8_t background = scrolledInBackground(screen);
    setPen(out, shown, penFor(shown.pen, Cell{' ', 7, background, false}));
    moveCursor(out, shown, bottom, 1);
    out.append(static_cast<std::size_t>(lines), '\n');
    out += csi;
    out += "r";
    shown.cursorRow = 0;
    shown.cursorColumn = 0;
    const Cell blank{' ', shown.pen->foreground, background, false};
    for (int row = top; row <= bottom; ++row) {
        for (int column = 1; column <= screenColumns; ++column) {
            shown.cells[indexOf(row, column)] =
                row + lines <= bottom ? shown.cells[indexOf(row + lines, column)] : blank;
        }
    }
    return out;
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
    if (!screen.cursorVisible) {
        hideCursor(out, shown);
    }
    if (!shown.known) {
        clearAll(out, shown);
    }
    auto drawAll = [&screen](ShownFrame& frame) {
        std::string bytes = drawCells(frame, screen);
        if (screen.cursorVisible) {
            placeCursor(bytes, frame, screen);
        }
        return bytes;
    };
    if (const int lines = scrolledLines(shown, screen)) {
        // Scrolling is chosen when it and what is left to draw take fewer bytes than drawing alone.
        ShownFrame scrolled = shown;
        std::string viaScroll = scrollViewport(scrolled, screen, lines);
        viaScroll += drawAll(scrolled);
        std::string direct = drawAll(shown);
        if (viaScroll.size() < direct.size()) {
            shown = scrolled;
            return out + viaScroll;
        }
        return out + direct;
    }
    return out + drawAll(shown);
}

std::string encodeEnlargeRequest(ShownFrame& shown, int rows, int columns)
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
        out += enlargeRequest.substr(0, static_cast<std::size_t>(columns));
    }
    const std::optional<CursorShape> shape = shown.cursorShape;
    const TerminalAbilities* abilities = shown.abilities;
    shown = ShownFrame{};
    shown.cursorShape = shape;
    shown.abilities = abilities;
    return out;
}

}  // namespace qzm
