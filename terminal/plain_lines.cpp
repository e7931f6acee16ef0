#include "terminal/plain_lines.hpp"

#include <cstdint>

#include "screen/cp437.hpp"

namespace qzm {

namespace {

// Code page 437's shades, single and double lines and blocks.
bool isBoxOrBlock(char character)
{
    const auto code = static_cast<std::uint8_t>(character);
    return code >= 0xB0 && code <= 0xDF;
}

bool isBlank(char character)
{
    return showsBlank(static_cast<std::uint8_t>(character));
}

}  // namespace

bool showsAsBlank(char cp437)
{
    return isBlank(cp437) || isBoxOrBlock(cp437);
}

std::string plainText(std::string_view cp437, const Glyphs& glyphs)
{
    std::string bytes;
    for (char c : cp437) {
        bytes += isBoxOrBlock(c) ? std::string(" ") : glyphs[static_cast<std::uint8_t>(c)];
    }
    return bytes;
}

bool onlyBoxes(std::string_view cp437)
{
    bool boxes = false;
    for (char c : cp437) {
        if (isBoxOrBlock(c)) {
            boxes = true;
        } else if (!isBlank(c)) {
            return false;
        }
    }
    return boxes;
}

}  // namespace qzm
