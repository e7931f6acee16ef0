#pragma once
// The character set of the user's locale: the bytes of each code page 437 character in it, and the
// character each typed byte stands for. UTF-8 or not, whatever the locale says.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qzm {

struct Charset {
    std::string name = "UTF-8";  // as the system names it: "UTF-8", "ANSI_X3.4-1968", "ISO-8859-1", ...
    bool utf8 = true;
    // The bytes of each code page 437 character in this character set; empty where it has none.
    std::array<std::string, 256> glyphs;
    // For a character set of one byte per character, the code point of each byte from 128 up; 0 where
    // the byte is no character.
    std::array<char32_t, 128> upperBytes{};
};

Charset utf8Charset();
// The character set of that name (a name iconv knows); ASCII for a name it does not know.
Charset charsetNamed(const std::string& name);
// The character set of the environment's locale (LC_ALL, LC_CTYPE, LANG), without changing the
// process's own locale; ASCII where the locale is not installed, as the C library would use.
Charset localeCharset();

// Code page 437 text in the character set, or nothing if a character of it has no bytes there.
[[nodiscard]] std::optional<std::string> inCharset(const Charset& charset, std::string_view cp437);

// Text in the character set (another program's message) as code page 437; what code page 437 has
// no character for is dropped, and so is every control character.
std::string cp437FromCharset(const Charset& charset, std::string_view text);

}  // namespace qzm
