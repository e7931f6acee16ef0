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

// The shortest way from where the cursor is to (row, column).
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
    std::string relative = relativeMove(row - shown.cursorRow, 'B', 'A') + horizontal;
    return relative.size() < absolute.size() ? relative : absolute;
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

void drawCell(std::string& out, ShownFrame& shown, int row, int column, const Cell& cell)
{
    moveCursor(out, shown, row, column);
    appendPen(out, shown, penOf(cell));
    shown.pen = penOf(cell);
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

// A long span of blanks is erased (ECH, in the current background) rather than written, when that
// and the move past it take fewer bytes than the blanks. Gives the cells erased, or 0.
int eraseBlanks(std::string& out, ShownFrame& shown, const Screen& screen, int row, int column, const Cell& blank)
{
    const int span = blankSpan(screen, shown, row, column, blank.background);
    const std::string erase = std::string(csi) + std::to_string(span) + "X";
    if (erase.size() + relativeMove(span, 'C', 'D').size() >= static_cast<std::size_t>(span)) {
        return 0;
    }
    moveCursor(out, shown, row, column);
    appendPen(out, shown, penOf(blank));
    shown.pen = penOf(blank);
    out += erase;
    for (int erased = 0; erased < span; ++erased) {
        shown.cells[indexOf(row, column + erased)] = blank;
    }
    return span;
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
    if (screen.cursorVisible) {
        placeCursor(out, shown, screen);
    }
    return out;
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
