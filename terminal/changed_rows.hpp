#pragma once
// Which rows of the terminal a frame must draw: those written since they were last shown that do not
// look as the screen's rows do. The others are settled: they take the screen's cells and numbers.
#include <array>
#include <cstdint>

#include "screen/screen.hpp"
#include "terminal/frame_state.hpp"

namespace qzm {

// The rows a frame must draw: those that did not look as they should when it began. Drawing one row
// never makes another look wrong, so no other row need be looked at again.
struct RowsToDraw {
    std::array<bool, screenRows + 1> row{};  // by row number
    int count = 0;
};

// The rows shown that do not look as they should; the others are settled.
RowsToDraw rowsToDraw(FrameState& shown, const Screen& screen);

// Settles the rows drawn; every row shown looks as it should now, as written last.
void settleRows(FrameState& shown, const Screen& screen, const RowsToDraw& drawn);

// Whether row `row` of the terminal looks like the screen's: at once when their cells are the same, as
// they are once a frame is drawn, else cell by cell.
bool rowsLookTheSame(const FrameState& shown, const Screen& screen, int row);

// For each row of the screen, by row number, the background all of it is blank in; -1: none.
using BlankRows = std::array<int, screenRows + 1>;

// The rows shown that are all blank on the screen.
BlankRows blankRowsOf(const FrameState& shown, const Screen& screen);

// Whether columns `fromColumn` to `toColumn` of the screen's row are blanks in `background`.
bool rowIsBlank(const Screen& screen, int row, int fromColumn, int toColumn, std::uint8_t background);

}  // namespace qzm
