#pragma once
// Code page 437 and Unicode: the glyph each byte shows, and the byte a typed character becomes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qzm {

// The character a byte shows as: byte 0 shows as a blank, any other as itself.
constexpr std::uint8_t shownAs(std::uint8_t byte) { return byte == 0 ? ' ' : byte; }
// Whether a byte shows as a blank: a space or byte 0.
constexpr bool showsBlank(std::uint8_t byte) { return shownAs(byte) == ' '; }

// The Unicode code point that shows the byte (box drawing, accented letters, and the symbols of the
// control range; 0 shows as a blank).
char32_t cp437ToUnicode(std::uint8_t byte);
// The byte that shows the code point, if code page 437 has one. Control characters map to
// themselves, so that typed control keys stay control keys.
std::optional<std::uint8_t> unicodeToCp437(char32_t codePoint);

// Whole texts, for tests and logs: code page 437 bytes to UTF-8 and back (what has no byte is dropped).
std::string cp437ToUtf8(std::string_view bytes);
std::string utf8ToCp437(std::string_view utf8);

}  // namespace qzm
