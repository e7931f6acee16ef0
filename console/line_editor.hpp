#pragma once
// The line editor of an answer: typed at the cursor, echoed in the current colour, ended by Enter.
#include <string>
#include <string_view>

#include "console/console.hpp"

namespace qzm {

inline constexpr std::size_t maxAnswerLength = 255;

// Takes keys until Enter and gives the answer as typed; the cursor is then at column 1 of the row
// after the answer. Ctrl+C breaks the run (throws RunEnded).
std::string typeAnswer(Console& console);

// Lays out an answer given whole (characters from 32 on) as if it had been typed, and leaves the
// cursor where Enter would.
void showAnswer(Console& console, std::string_view answer);

}  // namespace qzm
