#pragma once
// The drawing of a frame's parts on the terminal: each writes its bytes and brings the record of
// what the terminal shows up to date with them.
#include <array>

#include "screen/screen.hpp"
#include "terminal/changed_rows.hpp"
#include "terminal/frame_bytes.hpp"
#include "terminal/frame_state.hpp"

namespace qzm {

// Rows in the order they are drawn.
struct RowList {
    std::array<int, screenRows> rows{};
    int count = 0;
    bool operator==(const RowList&) const = default;
};

// A block of rows that scrolling clears: all of them blank in one background on the screen, and
// `lines` the rows of it that the terminal still shows otherwise, counted from its top.
struct Scroll {
    int top = 0;
    int bottom = 0;
    int lines = 0;
    std::uint8_t background = 0;
};

// The terminal cleared in the blank's colours, every cell known to be blank.
void clearAll(Bytes& bytes, FrameState& shown);

// The cells of `toDraw` that differ from what the terminal shows, row by row in the order of `list`.
void drawCells(Bytes& bytes, FrameState& shown, const Screen& screen, const RowsToDraw& toDraw,
               const BlankRows& blankRows, const RowList& list);

// Rows `top` to `bottom` scrolled up by `lines` on the terminal: LF at the bottom of a scroll region
// set around them, the rows coming in blank in the current background. The region is always given
// in full and then reset, so that a terminal larger than the screen scrolls only those rows.
void scrollRows(Bytes& bytes, FrameState& shown, const Scroll& scroll);

// The cursor where the screen has it, in its shape, shown, and the pen set to the typing colour.
void placeCursor(Bytes& bytes, FrameState& shown, const Screen& screen);

void hideCursor(Bytes& bytes, FrameState& shown);

}  // namespace qzm
