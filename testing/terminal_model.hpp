#pragma once
// A small model of a terminal of 80 columns and 25 rows or fewer, with autowrap off, for checking what
// the frame encoder sends: it understands the sequences qzm writes and nothing else, and it is strict
// where real terminals differ. Anything outside that (an unknown sequence, text with no colour set, a
// relative move from a position the bytes do not pin down) is a fault, kept with the first bytes that
// caused it.
//
// Understood: UTF-8 text; BS, CR, LF; ESC 7 and ESC 8 (save and restore the cursor and its colour),
// IND; CSI H (CUP), A B C D, X (ECH), K (EL 0 1 2), J (ED 0 1 2), m (SGR 0 5 25 30-37 40-47 90-97),
// r (DECSTBM), ?25h ?25l (DECTCEM), 2 q and 4 q (DECSCUSR).
//
// Where it is strict: the cursor is nowhere after text in column 80 (a wrap may be pending or not),
// after DECSTBM (not every terminal homes it) and after an LF away from column 1 unless told that LF
// keeps the column (output processing may add a CR or not); SGR 0 gives the terminal's own colours,
// which are no PC colour; and erases and scrolls fill with the current background. A terminal of fewer
// rows than the screen shows its top rows: a position, a move down or a scroll region that reaches past
// its last row is a fault, whatever a real terminal would make of it.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "screen/screen.hpp"

namespace qzm::test {

// The colour number of the terminal's own colours, which SGR 0 gives: no PC colour.
inline constexpr std::uint8_t terminalsOwnColour = 0xFF;
inline constexpr Pen terminalsOwnPen{terminalsOwnColour, terminalsOwnColour, false};

struct ModelCell {
    char32_t character = U' ';
    Pen pen = terminalsOwnPen;
};

class TerminalModel {
public:
    // lineFeedKeepsColumn: LF moves straight down, as with the output processing's CR turned off;
    // else LF may add a CR or not. rows: the terminal's rows, those of the screen at most.
    explicit TerminalModel(bool lineFeedKeepsColumn = false, int rows = screenRows);

    // Interprets the bytes; after a fault, nothing more.
    void feed(std::string_view bytes);

    // The first fault, with what it was about; nothing while there is none.
    const std::optional<std::string>& fault() const { return fault_; }

    // What differs between what the terminal shows and `screen`: its cells (a blank's foreground and
    // blinking cannot be seen), and the cursor: hidden, or shown where it is and in its shape (hidden
    // while the screen's is on a row the terminal lacks). Empty when it shows the screen exactly.
    std::string differencesFrom(const Screen& screen) const;

    const ModelCell& at(int row, int column) const { return cells_[index(row, column)]; }
    std::optional<Pen> pen() const { return pen_; }

private:
    struct Cursor {
        int row = 1;
        int column = 1;
    };
    struct Saved {
        std::optional<Cursor> cursor;
        std::optional<Pen> pen;
    };

    static std::size_t index(int row, int column)
    {
        return static_cast<std::size_t>((row - 1) * screenColumns + (column - 1));
    }
    void fail(std::string what);
    bool needCursor(std::string_view what);
    bool needPen(std::string_view what);
    void text(char32_t character);
    void lineFeed();
    void escape(char final);
    void controlSequence(std::string_view parameters, char final);
    void selectGraphicRendition(std::string_view parameters);
    void erase(int row, int fromColumn, int toColumn);

    std::array<ModelCell, screenRows * screenColumns> cells_{};
    std::optional<Cursor> cursor_;  // nothing: not pinned down by the bytes so far
    std::optional<Pen> pen_;   // nothing: whatever the terminal had
    std::optional<Saved> saved_;
    bool lineFeedKeepsColumn_ = false;
    int rows_ = screenRows;
    bool cursorShown_ = false;
    int cursorStyle_ = 0;  // DECSCUSR's parameter; 0: the terminal's own
    int regionTop_ = 1;
    int regionBottom_ = screenRows;
    std::optional<std::string> fault_;

    // Where the parser is in a sequence that has not ended yet.
    enum class State { Ground, Escape, ControlSequence } state_ = State::Ground;
    std::string sequence_;
    std::string utf8_;  // the bytes of a character not complete yet
};

}  // namespace qzm::test
