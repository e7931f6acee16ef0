#pragma once
// What the frame encoder knows of the terminal: what it takes, and what it shows as far as the bytes
// sent to it tell. The encoder's own record, kept inside a ShownFrame where nothing else reaches it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "screen/screen.hpp"
#include "terminal/glyphs.hpp"

namespace qzm {

// What the terminal takes: the bytes of each character, and colours or not (blinking it always gets).
struct TerminalAbilities {
    Glyphs glyphs = terminalGlyphs(utf8Charset());
    bool colour = true;
};

// A UTF-8 terminal with colours.
inline const TerminalAbilities& utf8ColourTerminal()
{
    static const TerminalAbilities terminal;
    return terminal;
}

// A cell's place: row 1 to 25, column 1 to 80; a row or a column of 0 is a place not known.
struct Place {
    int row = 0;
    int column = 0;
    bool operator==(const Place&) const = default;
};

inline std::size_t indexOf(Place place)
{
    return static_cast<std::size_t>((place.row - 1) * screenColumns + (place.column - 1));
}

// What the terminal shows, as far as the bytes sent to it tell.
struct FrameState {
    static constexpr std::uint64_t notShown = ~std::uint64_t{0};

    const TerminalAbilities* abilities = &utf8ColourTerminal();
    // LF moves straight down, no CR added by the terminal's output processing: else LF is used only
    // from column 1 and counted as two bytes.
    bool lineFeedKeepsColumn = false;
    // The terminal shows rows 1 to rowsShown of the screen. Nothing is sent to the rows beyond: no
    // position, move, erase, scroll region or line feed reaches them, and the cursor is hidden while
    // the screen's is on one of them.
    int rowsShown = screenRows;
    bool known = false;  // false: the next frame clears the terminal and draws every cell
    std::array<Cell, screenRows * screenColumns> cells{};
    Place cursor{};  // where the terminal's cursor is
    std::optional<Pen> pen;  // nothing: not known
    bool cursorShown = false;  // the terminal's cursor is hidden when qzm starts
    std::optional<CursorShape> cursorShape;
    // The place the cursor was saved at (DECSC), with the pen then set, which DECRC brings back;
    // a row of 0: nothing saved. The place most often reached by a position is kept there.
    Place saved{};
    std::optional<Pen> savedPen;
    std::array<std::uint8_t, screenRows * screenColumns> positionsReached{};
    // For each row, the screen's rowWrite when it was last shown as it is, or notShown; a row written
    // since is looked at again, the others not.
    std::array<std::uint64_t, screenRows> rowWrites = notShownRows();

    // Nothing of what the terminal shows is known any more but what it takes, how its line feeds go,
    // its rows and the cursor's shape: the cursor hidden, the next frame clears it and draws every cell.
    void forgetAll()
    {
        FrameState fresh;
        fresh.abilities = abilities;
        fresh.lineFeedKeepsColumn = lineFeedKeepsColumn;
        fresh.rowsShown = rowsShown;
        fresh.cursorShape = cursorShape;
        *this = fresh;
    }

    const Cell& at(Place place) const { return cells[indexOf(place)]; }
    const Cell* rowCells(int row) const { return &cells[indexOf({row, 1})]; }
    Cell* rowCells(int row) { return &cells[indexOf({row, 1})]; }
    std::uint64_t& rowWrite(int row) { return rowWrites[static_cast<std::size_t>(row - 1)]; }
    const std::string& glyph(std::uint8_t character) const { return abilities->glyphs[character]; }

    static constexpr std::array<std::uint64_t, screenRows> notShownRows()
    {
        std::array<std::uint64_t, screenRows> rows{};
        rows.fill(notShown);
        return rows;
    }
};

}  // namespace qzm
