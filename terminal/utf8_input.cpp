#include "terminal/utf8_input.hpp"

#include "screen/cp437.hpp"

namespace qzm {

Utf8Character readUtf8Character(std::string_view bytes)
{
    using Status = Utf8Character::Status;
    const auto lead = static_cast<std::uint8_t>(bytes[0]);
    if (lead < 0x80) {
        return {Status::Complete, 1, lead};
    }
    std::size_t length = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, smallest = 0x10000;
    } else {
        return {Status::Invalid, 1, 0};
    }
    char32_t codePoint = lead & (0x3F >> (length - 1));
    for (std::size_t i = 1; i < length; ++i) {
        if (i == bytes.size()) {
            return {Status::Unfinished, 0, 0};
        }
        const auto next = static_cast<std::uint8_t>(bytes[i]);
        if ((next & 0xC0) != 0x80) {
            return {Status::Invalid, 1, 0};
        }
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    if (codePoint < smallest || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return {Status::Invalid, 1, 0};
    }
    return {Status::Complete, length, codePoint};
}

std::optional<std::uint8_t> typedCp437(char32_t codePoint)
{
    const std::optional<std::uint8_t> byte = unicodeToCp437(codePoint);
    if (byte && codePoint >= 0x80 && (*byte < 32 || *byte == 127)) {
        return std::nullopt;
    }
    return byte;
}

}  // namespace qzm
