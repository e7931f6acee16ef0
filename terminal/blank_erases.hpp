#pragma once
// The cheapest way to bring a run of blanks to the terminal: written, or erased by ECH, by EL to the
// end or from the start of the row, or by ED when the rest of the screen is to be blank.
#include "screen/screen.hpp"
#include "terminal/changed_rows.hpp"
#include "terminal/frame_bytes.hpp"
#include "terminal/frame_state.hpp"

namespace qzm {

// An erase, and the cells of its row that it blanks.
struct BlankErase {
    Erase erase = Erase::None;  // None: the blanks are written
    int count = 0;              // the cells ECH erases
    Place at{};                 // where the cursor goes for it
    int from = 0;               // it blanks columns `from` to `to` of the row (and with ED every row below)
    int to = 0;
};

// For the blank `blank` that the screen has at `place` and the terminal does not show yet: the erase
// that takes fewer bytes than writing the blanks that must change from there, if one does. `pending`:
// the rows still to be drawn; `blankRows`: the rows to be all blank.
BlankErase cheapestErase(const FrameState& shown, const Screen& screen, const RowsToDraw& pending,
                         const BlankRows& blankRows, Place place, const Cell& blank);

}  // namespace qzm
