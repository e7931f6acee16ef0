#include "terminal/key_sequences.hpp"

#include <array>

namespace qzm {

namespace {

struct KeySequence {
    std::string_view bytes;
    Key key;
};

constexpr Key functionKey(int number) { return Key{KeyKind::Function, static_cast<std::uint8_t>(number)}; }

// Every variant of every key, whichever terminal sends it. "ESC [" is CSI and "ESC O" is SS3; the
// SS3 forms of the arrows, Home and End come in application cursor mode (which some terminals keep
// on whatever we ask).
constexpr auto keySequences = std::to_array<KeySequence>({
    {"\x1b[A", extendedKey(KeyKind::Up)},
    {"\x1bOA", extendedKey(KeyKind::Up)},
    {"\x1b[B", extendedKey(KeyKind::Down)},
    {"\x1bOB", extendedKey(KeyKind::Down)},
    {"\x1b[C", extendedKey(KeyKind::Right)},
    {"\x1bOC", extendedKey(KeyKind::Right)},
    {"\x1b[D", extendedKey(KeyKind::Left)},
    {"\x1bOD", extendedKey(KeyKind::Left)},

    {"\x1b[H", extendedKey(KeyKind::Home)},   // xterm
    {"\x1bOH", extendedKey(KeyKind::Home)},   // xterm, application cursor mode
    {"\x1b[1~", extendedKey(KeyKind::Home)},  // VT220 Find: tmux, screen, the Linux console
    {"\x1b[7~", extendedKey(KeyKind::Home)},  // rxvt
    {"\x1b[F", extendedKey(KeyKind::End)},
    {"\x1bOF", extendedKey(KeyKind::End)},
    {"\x1b[4~", extendedKey(KeyKind::End)},   // VT220 Select: tmux, screen, the Linux console
    {"\x1b[8~", extendedKey(KeyKind::End)},   // rxvt

    {"\x1b[2~", extendedKey(KeyKind::Insert)},
    {"\x1b[3~", extendedKey(KeyKind::Delete)},
    {"\x1b[5~", extendedKey(KeyKind::PageUp)},
    {"\x1b[6~", extendedKey(KeyKind::PageDown)},

    // Ctrl is modifier 5 in xterm's "1;5" form; rxvt has its own finals.
    {"\x1b[1;5D", extendedKey(KeyKind::CtrlLeft)},  // xterm, tmux, screen
    {"\x1b[5D", extendedKey(KeyKind::CtrlLeft)},    // older xterm, PuTTY
    {"\x1bO5D", extendedKey(KeyKind::CtrlLeft)},    // older xterm in application cursor mode
    {"\x1bOd", extendedKey(KeyKind::CtrlLeft)},     // rxvt
    {"\x1b[1;5C", extendedKey(KeyKind::CtrlRight)},
    {"\x1b[5C", extendedKey(KeyKind::CtrlRight)},
    {"\x1bO5C", extendedKey(KeyKind::CtrlRight)},
    {"\x1bOc", extendedKey(KeyKind::CtrlRight)},
    {"\x1b[1;5F", extendedKey(KeyKind::CtrlEnd)},   // xterm, tmux
    {"\x1b[4;5~", extendedKey(KeyKind::CtrlEnd)},   // xterm with VT220 keys
    {"\x1bO5F", extendedKey(KeyKind::CtrlEnd)},    // older xterm in application cursor mode
    {"\x1b[8^", extendedKey(KeyKind::CtrlEnd)},     // rxvt

    {"\x1bOP", functionKey(1)},  // xterm, VT100 PF1-PF4, tmux, screen
    {"\x1bOQ", functionKey(2)},
    {"\x1bOR", functionKey(3)},
    {"\x1bOS", functionKey(4)},
    {"\x1b[11~", functionKey(1)},  // rxvt, older xterm
    {"\x1b[12~", functionKey(2)},
    {"\x1b[13~", functionKey(3)},
    {"\x1b[14~", functionKey(4)},
    {"\x1b[[A", functionKey(1)},  // the Linux console
    {"\x1b[[B", functionKey(2)},
    {"\x1b[[C", functionKey(3)},
    {"\x1b[[D", functionKey(4)},
    {"\x1b[[E", functionKey(5)},
    {"\x1b[15~", functionKey(5)},
    {"\x1b[17~", functionKey(6)},
    {"\x1b[18~", functionKey(7)},
    {"\x1b[19~", functionKey(8)},
    {"\x1b[20~", functionKey(9)},
    {"\x1b[21~", functionKey(10)},
    {"\x1b[23~", functionKey(11)},
    {"\x1b[24~", functionKey(12)},
});

}  // namespace

std::optional<Key> keyOfSequence(std::string_view sequence)
{
    for (const KeySequence& known : keySequences) {
        if (known.bytes == sequence) {
            return known.key;
        }
    }
    return std::nullopt;
}

}  // namespace qzm
