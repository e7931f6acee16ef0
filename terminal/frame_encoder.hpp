#pragma once
// The bytes that bring the terminal from what it shows to the screen model: only the cells that
// changed, the cursor moved the shortest way, colours set only when they change (ECMA-48 and xterm
// sequences, the characters in the bytes the terminal takes). Pure: no terminal is touched.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "screen/screen.hpp"
#include "terminal/glyphs.hpp"

namespace qzm {

// What the terminal takes: the bytes of each character, and colours or not (blinking it always gets).
struct TerminalAbilities {
    Glyphs glyphs = terminalGlyphs(utf8Charset());
    bool colour = true;
};

// A UTF-8 terminal with colours.
const TerminalAbilities& utf8ColourTerminal();

// What the terminal shows, as far as the bytes sent to it tell.
struct ShownFrame {
    const TerminalAbilities* abilities = &utf8ColourTerminal();
    bool known = false;  // false: the next frame clears the terminal and draws every cell
    std::array<Cell, screenRows * screenColumns> cells{};
    int cursorRow = 0;  // where the terminal's cursor is; 0 when that is not known
    int cursorColumn = 0;
    std::optional<Pen> pen;  // nothing: not known
    bool cursorShown = false;  // the terminal's cursor is hidden when qzm starts
    // LF moves straight down, no CR added by the terminal's output processing: else LF is used only
    // from column 1 and counted as two bytes.
    bool lineFeedKeepsColumn = false;
    std::optional<CursorShape> cursorShape;
    // The place the cursor was saved at (DECSC), with the pen then set, which DECRC brings back;
    // a row of 0: nothing saved. The place most often reached by a position is kept there.
    int savedRow = 0;
    int savedColumn = 0;
    std::optional<Pen> savedPen;
    std::array<std::uint8_t, screenRows * screenColumns> positionsReached{};
    // The rows shown: the terminal shows rows 1 to rowsShown of the screen (a window of 23 or 24 rows
    // shows the top of the 80x25 screen; 25 by default). Nothing is sent to the rows beyond: no
    // position, move, erase, scroll region or line feed reaches them, and the cursor is hidden while
    // the screen's is on one of them. Set it before encodeFrame; a change draws the next frame whole.
    int rowsShown = screenRows;
    int rowsDrawn = screenRows;  // the encoder's own: rowsShown when the last frame was drawn
    // The encoder's own: for each row, the screen's rowWrites when it was last shown as it is, or
    // notShown; a row written since is looked at again, the others not.
    static constexpr std::uint64_t notShown = ~std::uint64_t{0};
    std::array<std::uint64_t, screenRows> rowWrites = notShownRows();
    static constexpr std::array<std::uint64_t, screenRows> notShownRows()
    {
        std::array<std::uint64_t, screenRows> rows{};
        rows.fill(notShown);
        return rows;
    }
};

// The bytes that show `screen`, and `shown` updated to match.
std::string encodeFrame(ShownFrame& shown, const Screen& screen);

// The bytes that show `request` in place of the screen, on a terminal cleared in its own colours and
// cut to its width, `rows` by `columns`. `shown` becomes not known (its abilities and line feeds
// stay), so that the screen is drawn whole once the terminal is large enough.
std::string encodeEnlargeRequest(ShownFrame& shown, std::string_view request, int rows, int columns);

}  // namespace qzm
