#pragma once
// The bytes that bring the terminal from what it shows to the screen model: only the cells that
// changed, the cursor moved the shortest way, colours set only when they change (ECMA-48 and xterm
// sequences, the characters in the bytes the terminal takes). Pure: no terminal is touched.
#include <string>
#include <string_view>

#include "screen/screen.hpp"
#include "terminal/frame_state.hpp"

namespace qzm {

// What the terminal shows, as far as the bytes sent to it tell: the encoder's own record, which only
// the encoder reads and writes.
class ShownFrame {
public:
    // A terminal that takes `abilities` (kept by reference), whose LF moves straight down when
    // `lineFeedKeepsColumn` (no CR added by its output processing), its cursor hidden and nothing
    // else known: the first frame clears it and draws every cell.
    explicit ShownFrame(const TerminalAbilities& abilities = utf8ColourTerminal(), bool lineFeedKeepsColumn = false);
    ShownFrame(const TerminalAbilities&& abilities, bool lineFeedKeepsColumn = false) = delete;

    // The terminal shows rows 1 to `rows` of the screen (a window of 23 or 24 rows shows the top of
    // the 80x25 screen; 25 by default), and nothing is sent to the rows beyond. A change draws the
    // next frame whole.
    void setRowsShown(int rows);

    // What the terminal's cells show is not known any more (after a resize, a redraw asked for or a
    // frame cut short): the next frame clears it and draws every cell.
    void forgetCells();

private:
    friend std::string encodeFrame(ShownFrame& shown, const Screen& screen);
    friend std::string encodeEnlargeRequest(ShownFrame& shown, std::string_view request, int rows, int columns);

    FrameState state_;
};

// The bytes that show `screen`, and `shown` updated to match.
std::string encodeFrame(ShownFrame& shown, const Screen& screen);

// The bytes that show `request` in place of the screen, on a terminal cleared in its own colours and
// cut to its width, `rows` by `columns`. Of `shown` only the terminal's abilities, line feeds, rows
// and cursor shape stay known, so that the screen is drawn whole once the terminal is large enough.
std::string encodeEnlargeRequest(ShownFrame& shown, std::string_view request, int rows, int columns);

}  // namespace qzm
