#include "terminal/frame_bytes.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>

namespace qzm {

namespace {

constexpr std::string_view csi = "\x1b[";

// The PC palette runs black, blue, green, cyan, red, magenta, brown, light grey; ANSI has blue and
// red, cyan and brown swapped.
int ansiColour(int pcColour)
{
    static constexpr std::array<int, 8> ansiOfPc = {0, 4, 2, 6, 1, 5, 3, 7};
    return ansiOfPc[static_cast<std::size_t>(pcColour & 7)];
}

int foregroundCode(int pcColour) { return (pcColour >= 8 ? 90 : 30) + ansiColour(pcColour); }
int backgroundCode(int pcColour) { return 40 + ansiColour(pcColour); }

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

}  // namespace

void Bytes::number(int value)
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

std::size_t sentBytes(const FrameState& shown, std::string_view text)
{
    Bytes bytes = counted(shown);
    bytes.put(text);
    return bytes.count;
}

void writeMove(Bytes& bytes, const FrameState& shown, const Move& move)
{
    if (move.restore) {
        bytes.put("\x1b" "8");
    }
    if (move.position.row != 0) {
        bytes.put(csi);
        if (move.position.row != 1 || move.position.column != 1) {
            bytes.number(move.position.row);
            if (move.position.column != 1) {
                bytes.put(';');
                bytes.number(move.position.column);
            }
        }
        bytes.put('H');
    }
    if (move.carriageReturn) {
        bytes.put('\r');
    }
    if (move.byLineFeeds) {
        writeLineFeeds(bytes, move.down);
    } else {
        writeRelative(bytes, move.down, 'B', 'A');
    }
    if (move.byBackspaces) {
        bytes.repeat('\b', -move.right);
    } else {
        writeRelative(bytes, move.right, 'C', 'D');
    }
    for (int column = move.rewriteFrom; column < move.rewriteTo; ++column) {
        writeGlyph(bytes, shown, shown.at({shown.cursor.row, column}).character);
    }
}

void writePen(Bytes& bytes, const FrameState& shown, const Pen& to)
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

void writeSaveCursor(Bytes& bytes) { bytes.put("\x1b" "7"); }

void writeLineFeeds(Bytes& bytes, int count) { bytes.repeat('\n', count); }

void writeErase(Bytes& bytes, Erase erase, int count)
{
    switch (erase) {
    case Erase::Characters:
        bytes.put(csi);
        bytes.number(count);
        bytes.put('X');
        break;
    case Erase::ToRowEnd: bytes.put("\x1b[K"); break;
    case Erase::ToRowStart: bytes.put("\x1b[1K"); break;
    case Erase::ToScreenEnd: bytes.put("\x1b[J"); break;
    case Erase::None: break;
    }
}

void writeClear(Bytes& bytes) { bytes.put("\x1b[2J"); }

void writeScrollRegion(Bytes& bytes, int top, int bottom)
{
    bytes.put(csi);
    bytes.number(top);
    bytes.put(';');
    bytes.number(bottom);
    bytes.put('r');
}

void writeScrollRegionReset(Bytes& bytes) { bytes.put("\x1b[r"); }

void writeCursorShape(Bytes& bytes, CursorShape shape)
{
    bytes.put(shape == CursorShape::Underline ? "\x1b[4 q" : "\x1b[2 q");
}

void writeCursorShown(Bytes& bytes, bool shown) { bytes.put(shown ? "\x1b[?25h" : "\x1b[?25l"); }

void writeResetPen(Bytes& bytes) { bytes.put("\x1b[0m"); }

}  // namespace qzm
