#pragma once
// The screen as text: its rows as UTF-8 or as code page 437 bytes, and the whole screen in the colour
// markup that the terminal tests read from a real terminal, with the cursor marked.
#include <string>
#include <vector>

#include "screen/screen.hpp"
#include "screen/trailing_blanks.hpp"

namespace qzm::test {

// Row `row` as code page 437 bytes, all 80 of them.
std::string rowBytes(const Screen& screen, int row);
// Row `row` as UTF-8 text, trailing blanks removed.
std::string rowText(const Screen& screen, int row);

// Row `row` in the colour markup: {F/B} stands before a character whose colours differ from the mark
// before it on its row (F + 16 when blinking); a blank shows only its background, marked {*/B} where
// that changes; blanks on black at the end of the row are dropped. {^} stands before the cell of the
// cursor (at the end for the deferred wrap), whether or not the cursor shows.
std::string markedRow(const Screen& screen, int row);
// All 25 rows so.
std::vector<std::string> markedRows(const Screen& screen);

}  // namespace qzm::test
