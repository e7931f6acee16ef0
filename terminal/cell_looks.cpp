#include "terminal/cell_looks.hpp"

#include <cstring>

namespace qzm {

bool sameCells(const Cell* one, const Cell* other)
{
    return std::memcmp(one, other, sizeof(Cell) * screenColumns) == 0;
}

bool cellsLookTheSame(const Cell* one, const Cell* other)
{
    for (int column = 0; column < screenColumns; ++column) {
        if (!sameCell(one[column], other[column]) && !looksTheSame(asShown(one[column]), asShown(other[column]))) {
            return false;
        }
    }
    return true;
}

std::uint64_t lookKey(const Cell* cells)
{
    std::uint64_t key = 0xcbf29ce484222325;
    for (int column = 0; column < screenColumns; ++column) {
        const Cell& cell = cells[column];
        const std::uint32_t look = showsBlank(cell.character)
                                       ? std::uint32_t{' '} | std::uint32_t{cell.background} << 8
                                       : std::uint32_t{cell.character} | std::uint32_t{cell.background} << 8 |
                                             std::uint32_t{cell.foreground} << 16 | std::uint32_t{cell.blink} << 24;
        key = (key ^ look) * 0x100000001b3;
    }
    return key;
}

}  // namespace qzm
