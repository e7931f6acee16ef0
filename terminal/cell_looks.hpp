#pragma once
// What cells look like on the terminal: byte 0 shows as the blank it is, and a blank shows only its
// background, so its foreground and blinking cannot be seen.
#include <bit>
#include <cstdint>
#include <type_traits>

#include "screen/cp437.hpp"
#include "screen/screen.hpp"

namespace qzm {

// The cell as the terminal shows it: byte 0 as a blank.
inline Cell asShown(Cell cell)
{
    cell.character = shownAs(cell.character);
    return cell;
}

// Whether two cells as the terminal shows them look the same.
inline bool looksTheSame(const Cell& a, const Cell& b)
{
    if (a.character != b.character || a.background != b.background) {
        return false;
    }
    return a.character == ' ' || (a.foreground == b.foreground && a.blink == b.blink);
}

// Whether the cell shows as a blank in `background`.
inline bool isBlankIn(const Cell& cell, std::uint8_t background)
{
    return showsBlank(cell.character) && cell.background == background;
}

// The same cell, compared as bytes: a cell has no padding.
static_assert(std::has_unique_object_representations_v<Cell> && sizeof(Cell) == sizeof(std::uint32_t));
inline bool sameCell(const Cell& one, const Cell& other)
{
    return std::bit_cast<std::uint32_t>(one) == std::bit_cast<std::uint32_t>(other);
}
// The same row of cells, compared as bytes.
bool sameCells(const Cell* one, const Cell* other);

// Whether two rows of cells look the same, whichever of them the terminal shows.
bool cellsLookTheSame(const Cell* one, const Cell* other);

// A key of what a row of cells looks like: rows that look the same have the same key.
std::uint64_t lookKey(const Cell* cells);

}  // namespace qzm
