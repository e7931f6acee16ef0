#pragma once
// The ways of drawing a frame, and the one of them that takes the fewest bytes: the rows downwards
// or upwards, each also with the cursor's row last, and each as it is, after scrolling the viewport
// where its rows moved up, or after clearing a block of rows by a scroll.
#include <string>

#include "screen/screen.hpp"
#include "terminal/frame_state.hpp"

namespace qzm {

// The bytes that bring the terminal from what `shown` records to `screen`, and `shown` updated to
// match: every row shown is settled, its write number the screen's.
std::string drawFrame(FrameState& shown, const Screen& screen);

}  // namespace qzm
