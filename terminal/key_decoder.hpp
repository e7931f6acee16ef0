#pragma once
// Typed bytes to keys: characters (UTF-8 or of the locale's character set), control characters and
// escape sequences. Pure: the bytes and the time that has passed come in, keys come out. Ctrl+L is
// no key: it asks for the screen to be drawn anew.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "screen/backend.hpp"
#include "screen/keys.hpp"

namespace qzm {

// How long the bytes of an unfinished escape sequence wait for the rest of it. Esc alone is an
// unfinished sequence until this has passed without another byte.
inline constexpr Milliseconds escapeTimeout{50};

// The most bytes the decoder holds pending: more than any key's sequence (the longest in the table has
// 7 bytes).
inline constexpr std::size_t maxPendingBytes = 32;

struct KeyDecoder {
    // Typed characters are UTF-8, or else of a character set of one byte each, given as the code
    // point of each byte from 128 up (0: no character).
    std::optional<std::array<char32_t, 128>> upperBytes;
    bool crLfIsOneEnter = false;  // answers prepared in a file: a line end of CR LF is one Enter
    std::string pending;          // the start of an escape sequence or of a UTF-8 character
    bool afterCarriageReturn = false;
    bool redrawAsked = false;     // Ctrl+L came: set here, cleared by whoever draws the screen

    // Forgets what is pending, as when the rest of a sequence will never come.
    void reset()
    {
        pending.clear();
        afterCarriageReturn = false;
    }
};

// Adds `bytes` to what is pending and returns every key that is now complete. `quiet` is the time
// since the last byte arrived (zero when `bytes` has just arrived); once it reaches escapeTimeout
// the pending bytes are decided without waiting for more.
std::vector<Key> decodeKeys(KeyDecoder& decoder, std::string_view bytes, Milliseconds quiet);

// The input has ended: the pending bytes are decided as after the timeout.
std::vector<Key> finishKeys(KeyDecoder& decoder);

inline bool hasPendingBytes(const KeyDecoder& decoder) { return !decoder.pending.empty(); }

}  // namespace qzm
