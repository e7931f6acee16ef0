#pragma once
// The 80x25 text screen: cells of code page 437 characters and colours, the cursor, the text viewport
// and the current colour. It is what the user sees; a backend only mirrors it.
#include <array>
#include <cstdint>
#include <string_view>

namespace qzm {

inline constexpr int screenRows = 25;
inline constexpr int screenColumns = 80;

// The colours text is written in: the character's PC colour, its background's, and blinking.
struct Pen {
    std::uint8_t foreground = 7;  // 0-15
    std::uint8_t background = 0;  // 0-7
    bool blink = false;
    bool operator==(const Pen&) const = default;
};

struct Cell {
    std::uint8_t character = ' ';  // code page 437
    std::uint8_t foreground = 7;   // 0-15
    std::uint8_t background = 0;   // 0-7
    bool blink = false;
    bool operator==(const Cell&) const = default;
};

// Underline while typing in overtype mode, the lower half of the cell in insert mode.
enum class CursorShape { Underline, LowerHalf };

// A number that no write of a row has had before, in any screen of this thread. Every written cell
// takes one, so it is a plain count: an atomic one took a third of a piped run's time.
inline thread_local std::uint64_t rowWritesNumbered = 0;
inline std::uint64_t nextRowWrite() { return ++rowWritesNumbered; }

// The screen's cells are reached only through what keeps their rows' write numbers right: `at` and
// `rowToWrite` number the row anew, the const readers do not.
struct Screen {
    int cursorRow = 1;
    int cursorColumn = 1;  // 81 after a character in column 80: the deferred wrap
    bool cursorVisible = false;
    CursorShape cursorShape = CursorShape::Underline;
    int viewportTop = 1;
    int viewportBottom = 24;
    Pen pen;  // the current colour, set by setColor
    // (copyScreen copies each field: a new one goes there too.)

    Cell& at(int row, int column)
    {
        rowWrites_[static_cast<std::size_t>(row - 1)] = nextRowWrite();
        return cells_[indexOf(row, column)];
    }
    // The cells of a row, to write them all.
    Cell* rowToWrite(int row)
    {
        rowWrites_[static_cast<std::size_t>(row - 1)] = nextRowWrite();
        return &cells_[indexOf(row, 1)];
    }
    const Cell& at(int row, int column) const { return cells_[indexOf(row, column)]; }
    // The cells of a row, columns 1 to 80, to read them.
    const Cell* rowCells(int row) const { return &cells_[indexOf(row, 1)]; }
    // The write the row last had, from nextRowWrite (0: none, the blanks of a new screen): a row that
    // has the same number as before has the same cells, in this screen or a copy of it.
    std::uint64_t rowWrite(int row) const { return rowWrites_[static_cast<std::size_t>(row - 1)]; }

private:
    friend void copyScreen(Screen& copy, const Screen& screen);
    static std::size_t indexOf(int row, int column)
    {
        return static_cast<std::size_t>((row - 1) * screenColumns + (column - 1));
    }
    std::array<Cell, screenRows * screenColumns> cells_{};
    std::array<std::uint64_t, screenRows> rowWrites_{};
};

// Whether two screens hold the same cells.
bool sameCells(const Screen& one, const Screen& other);

// The cell that the current colour gives to a character.
inline Cell cellInCurrentColour(const Screen& screen, std::uint8_t character)
{
    return Cell{character, screen.pen.foreground, screen.pen.background, screen.pen.blink};
}

// The pen of a cell.
inline Pen penOf(const Cell& cell) { return Pen{cell.foreground, cell.background, cell.blink}; }

// `copy` becomes `screen`, at the cost of the rows written since they were last the same.
void copyScreen(Screen& copy, const Screen& screen);

void clearScreen(Screen& screen);
void clearViewport(Screen& screen);
void setViewport(Screen& screen, int top, int bottom);
void resetViewport(Screen& screen);
void locate(Screen& screen, int row, int column);
void locateColumn(Screen& screen, int column);
// The console's colour numbers: a foreground of 16-31 is 0-15 blinking.
void setColor(Screen& screen, int foreground, int background);

// One character at the cursor, with the deferred wrap and the scrolling of the viewport.
void writeCharacter(Screen& screen, std::uint8_t character);
// writeCharacter for each byte of `text`, without the fit rule.
void writeText(Screen& screen, std::string_view text);
// The cursor to column 1 of the next row, scrolling the viewport on its last row.
void lineEnd(Screen& screen);
// The rows of the viewport move up by one; its last row becomes blanks in the current colour.
void scrollViewportUp(Screen& screen);

}  // namespace qzm
