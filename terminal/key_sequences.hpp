#pragma once
// The escape sequences that terminals send for the extended keys, in one table.
#include <optional>
#include <string_view>

#include "screen/keys.hpp"

namespace qzm {

// The key that a whole escape sequence (ESC included) stands for; nothing for a sequence of a key the
// console does not know (Shift+Home, Alt+F4, ...), which is then dropped.
std::optional<Key> keyOfSequence(std::string_view sequence);

}  // namespace qzm
