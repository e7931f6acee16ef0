#pragma once
// A key press: a code page 437 character (control characters included) or an extended key.
#include <cstdint>

namespace qzm {

enum class KeyKind : std::uint8_t {
    Character,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    Insert,
    Delete,
    CtrlLeft,
    CtrlRight,
    CtrlEnd,
    PageUp,
    PageDown,
    Function,  // F1-F12: `code` holds the number
    // Ctrl+C typed at the terminal while keys typed before it still waited: they are dropped. It is
    // Ctrl+C all the same (isCtrlC): it breaks the answer that takes it, and is the key of a key wait.
    Break,
};

struct Key {
    KeyKind kind = KeyKind::Character;
    std::uint8_t code = 0;  // the character for KeyKind::Character, the number for KeyKind::Function
    bool operator==(const Key&) const = default;
};

inline constexpr Key characterKey(std::uint8_t character) { return Key{KeyKind::Character, character}; }
inline constexpr Key extendedKey(KeyKind kind) { return Key{kind, 0}; }

// The control characters that the line editor knows.
namespace control {
inline constexpr std::uint8_t ctrlC = 3;
inline constexpr std::uint8_t backspace = 8;
inline constexpr std::uint8_t tab = 9;
inline constexpr std::uint8_t lineFeed = 10;
inline constexpr std::uint8_t carriageReturn = 13;
inline constexpr std::uint8_t escape = 27;
inline constexpr std::uint8_t rubout = 127;  // Backspace on most terminals
}  // namespace control

// Ctrl+C as it comes: the character, or the break that overtook keys typed before it.
inline constexpr bool isCtrlC(Key key)
{
    return key.kind == KeyKind::Break || key == characterKey(control::ctrlC);
}

}  // namespace qzm
