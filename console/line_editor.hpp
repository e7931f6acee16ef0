#pragma once
// The line editor of an answer: typed at the cursor, echoed in the current colour, ended by Enter.
#include <string>

#include "console/console.hpp"

namespace qzm {

inline constexpr std::size_t maxAnswerLength = 255;

// Takes keys until Enter and gives the answer as typed; the cursor is then at column 1 of the row
// after the answer. Ctrl+C breaks the run (throws RunEnded).
std::string typeAnswer(Console& console);

}  // namespace qzm
