#pragma once
// Typed characters arrive as UTF-8; the console wants code page 437.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace qzm {

struct Utf8Character {
    enum class Status { Complete, Unfinished, Invalid } status;
    std::size_t length = 0;     // bytes taken: the whole character, or the one invalid byte
    char32_t codePoint = 0;     // for Complete
};

// The UTF-8 character at the start of `bytes` (not empty). Unfinished: the bytes so far may still
// become a character. Invalid: a stray continuation byte, a bad lead byte, an overlong form or a
// surrogate; its first byte is to be dropped.
Utf8Character readUtf8Character(std::string_view bytes);

// The code page 437 byte a typed code point gives, if any. The symbols that code page 437 shows for
// its control bytes (and for 127) give nothing: as keys they would be control keys, and a pasted
// note sign must not end an answer.
std::optional<std::uint8_t> typedCp437(char32_t codePoint);

}  // namespace qzm
