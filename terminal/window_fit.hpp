#pragma once
// How much of the 80x25 screen a window must have. The dialogue keeps the last rows of the screen
// blank on black, so a window of 80x23 shows all there is to see; the rows it lacks are not drawn.
// Should such a row ever hold more, the window must grow to show it.
#include <string>

#include "screen/screen.hpp"
#include "terminal/frame_encoder.hpp"

namespace qzm {

struct WindowSize {
    int rows = 0;
    int columns = 0;
    bool operator==(const WindowSize&) const = default;
};

// The fewest rows a window needs, whatever the screen holds.
inline constexpr int fewestRowsNeeded = 23;

// The rows that show all of `screen` that can be seen: fewestRowsNeeded, or down to the last row
// below them that holds anything but blanks on black, or the cursor shown.
int rowsNeeded(const Screen& screen);

// The size the kernel reports. A terminal that knows no size (0x0, as a serial line often reports)
// is taken to be 80x24, as most terminals open: `stty rows` and `stty cols` tell it otherwise.
WindowSize reportedWindowSize(int rows, int columns);

// "Enlarge to 80x23; keys are ignored", with the rows the screen needs.
std::string enlargeNotice(int rowsNeeded);

// The bytes that show the notice, cut to the window's width, in place of the screen. `shown` becomes
// not known, so that the screen is drawn whole once the window is large enough.
std::string encodeEnlargeNotice(ShownFrame& shown, WindowSize window, int rowsNeeded);

}  // namespace qzm
