#pragma once
// The notation of the form screens: every line and every question stands from column 10.
#include <initializer_list>
#include <string_view>

#include "console/console.hpp"
#include "console/dialogue.hpp"
#include "console/keyboard.hpp"
#include "screen/screen.hpp"

namespace qzm::form {

inline constexpr int textColumn = 10;

inline void clear(Console& console)
{
    clearViewport(console);
}

inline void line(Console& console, std::initializer_list<std::string_view> pieces)
{
    lineFrom(console, textColumn, pieces);
}

// The start of a question: its column and the pieces printed before the question proper, which
// alone is the prompt (a refused answer puts only the prompt again).
inline void questionFrom(Console& console, std::initializer_list<std::string_view> piecesBefore = {})
{
    textFrom(console, textColumn, piecesBefore);
}

}  // namespace qzm::form
