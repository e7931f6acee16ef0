#include "terminal/closing_lines.hpp"

#include <array>
#include <cstdint>
#include <string_view>

namespace qzm {

std::string closingLines(const Screen& screen, const Glyphs& glyphs)
{
    int lastRow = 0;
    std::array<std::string, screenRows + 1> rows;  // 1-based
    for (int row = 1; row <= screenRows; ++row) {
        std::string bytes;
        for (int column = 1; column <= screenColumns; ++column) {
            bytes += static_cast<char>(screen.at(row, column).character);
        }
        bytes.erase(bytes.find_last_not_of(std::string_view(" \0", 2)) + 1);
        for (char byte : bytes) {
            rows[static_cast<std::size_t>(row)] += glyphs[static_cast<std::uint8_t>(byte)];
        }
        if (!bytes.empty()) {
            lastRow = row;
        }
    }
    std::string lines;
    for (int row = 1; row <= lastRow; ++row) {
        lines += rows[static_cast<std::size_t>(row)] + "\n";
    }
    return lines;
}

}  // namespace qzm
