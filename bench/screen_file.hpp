#pragma once
// A session's screens in a file, one after another, for the programs that draw them again: each
// screen's cells (character, foreground, background, blinking), then its cursor, viewport and colour.
#include <cstdio>

#include "screen/screen.hpp"

namespace qzm::bench {

inline void writeScreen(std::FILE* file, const Screen& screen)
{
    for (int row = 1; row <= screenRows; ++row) {
        for (int column = 1; column <= screenColumns; ++column) {
            const Cell& cell = screen.at(row, column);
            const unsigned char bytes[4] = {cell.character, cell.foreground, cell.background,
                                            static_cast<unsigned char>(cell.blink)};
            std::fwrite(bytes, 1, sizeof bytes, file);
        }
    }
    const unsigned char rest[8] = {
        static_cast<unsigned char>(screen.cursorRow), static_cast<unsigned char>(screen.cursorColumn),
        static_cast<unsigned char>(screen.cursorVisible),
        static_cast<unsigned char>(screen.cursorShape == CursorShape::LowerHalf),
        static_cast<unsigned char>(screen.viewportTop), static_cast<unsigned char>(screen.viewportBottom),
        static_cast<unsigned char>(screen.pen.foreground + (screen.pen.blink ? 16 : 0)), screen.pen.background,
    };
    std::fwrite(rest, 1, sizeof rest, file);
}

// False at the end of the file.
inline bool readScreen(std::FILE* file, Screen& screen)
{
    for (int row = 1; row <= screenRows; ++row) {
        for (int column = 1; column <= screenColumns; ++column) {
            unsigned char bytes[4];
            if (std::fread(bytes, 1, sizeof bytes, file) != sizeof bytes) {
                return false;
            }
            screen.at(row, column) = Cell{bytes[0], bytes[1], bytes[2], bytes[3] != 0};  // a new write of the row
        }
    }
    unsigned char rest[8];
    if (std::fread(rest, 1, sizeof rest, file) != sizeof rest) {
        return false;
    }
    screen.cursorRow = rest[0];
    screen.cursorColumn = rest[1];
    screen.cursorVisible = rest[2] != 0;
    screen.cursorShape = rest[3] == 0 ? CursorShape::Underline : CursorShape::LowerHalf;
    screen.viewportTop = rest[4];
    screen.viewportBottom = rest[5];
    setColor(screen, rest[6], rest[7]);
    return true;
}

// The lines by which rows `top` to `bottom` of `before` moved up to give those of `after`: the count
// that leaves most rows as they are to be, when that is more than leaving them. 0: none.
inline int linesScrolled(const Screen& before, const Screen& after, int top, int bottom)
{
    auto sameRow = [](const Screen& one, int oneRow, const Screen& other, int otherRow) {
        for (int column = 1; column <= screenColumns; ++column) {
            if (!(one.at(oneRow, column) == other.at(otherRow, column))) return false;
        }
        return true;
    };
    int best = 0;
    int bestSame = 0;
    for (int row = top; row <= bottom; ++row) bestSame += sameRow(before, row, after, row) ? 1 : 0;
    for (int lines = 1; lines < bottom - top + 1; ++lines) {
        int same = 0;
        for (int row = top; row + lines <= bottom; ++row) same += sameRow(before, row + lines, after, row) ? 1 : 0;
        if (same > bestSame) {
            best = lines;
            bestSame = same;
        }
    }
    return best;
}

}  // namespace qzm::bench
