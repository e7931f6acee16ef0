#pragma once
// The bytes of the frame encoder's sequences (ECMA-48 and xterm), each written by one writer here,
// into a frame or only counted as the terminal gets them: a way of drawing costs what its bytes
// count, so every cost comes from the writer of the sequence.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "screen/screen.hpp"
#include "terminal/frame_state.hpp"

namespace qzm {

// Where the bytes of a sequence go: into a frame, or only counted as the terminal gets them (a line
// feed that output processing sends as CR LF counts two).
struct Bytes {
    std::string* out = nullptr;  // nothing: only counted
    bool lineFeedKeepsColumn = false;
    std::size_t count = 0;  // the bytes counted, when they go nowhere

    void put(char byte)
    {
        if (out) {
            out->push_back(byte);
        } else {
            count += byte == '\n' && !lineFeedKeepsColumn ? 2 : 1;
        }
    }
    void put(std::string_view text)
    {
        if (out) {
            out->append(text);
        } else {
            const auto lineFeeds = lineFeedKeepsColumn ? 0 : std::count(text.begin(), text.end(), '\n');
            count += text.size() + static_cast<std::size_t>(lineFeeds);
        }
    }
    void repeat(char byte, int times)
    {
        for (int time = 0; time < times; ++time) put(byte);
    }
    void number(int value);
};

// Bytes only counted, or written into `out`, for the terminal of `shown`.
inline Bytes counted(const FrameState& shown) { return Bytes{nullptr, shown.lineFeedKeepsColumn, 0}; }
inline Bytes into(std::string& out, const FrameState& shown) { return Bytes{&out, shown.lineFeedKeepsColumn, 0}; }

// The bytes the terminal gets for `text`.
std::size_t sentBytes(const FrameState& shown, std::string_view text);

// A move of the cursor, in the order its parts are sent: DECRC, a position (CUP), CR, the rows down
// (up when negative) by CUD or CUU or by line feeds, the columns right (left when negative) by CUF or
// CUB or by backspaces, and cells of the cursor's row written again.
struct Move {
    bool restore = false;
    Place position{};  // unless a row of 0
    bool carriageReturn = false;
    int down = 0;
    bool byLineFeeds = false;
    int right = 0;
    bool byBackspaces = false;
    int rewriteFrom = 0;  // the columns rewriteFrom to rewriteTo - 1 written again, unless 0
    int rewriteTo = 0;
};

// The move, the cells written again being those the terminal shows on the cursor's row.
void writeMove(Bytes& bytes, const FrameState& shown, const Move& move);
// SGR from the pen set to `to`; without colours only the reset and blinking are sent.
void writePen(Bytes& bytes, const FrameState& shown, const Pen& to);
inline void writeGlyph(Bytes& bytes, const FrameState& shown, std::uint8_t character)
{
    bytes.put(shown.glyph(character));
}
void writeSaveCursor(Bytes& bytes);
// LF `count` times: the cursor down a row each, or at the bottom of a scroll region the region scrolled.
void writeLineFeeds(Bytes& bytes, int count);

// The ways of bringing blanks to the terminal other than writing them, all in the current background.
enum class Erase { None, Characters, ToRowEnd, ToRowStart, ToScreenEnd };
// ECH of `count` cells, or the erase of a row's end or start or of the screen's end.
void writeErase(Bytes& bytes, Erase erase, int count = 0);
// The whole terminal erased, ED 2.
void writeClear(Bytes& bytes);

// DECSTBM of rows `top` to `bottom`, or reset to the whole terminal.
void writeScrollRegion(Bytes& bytes, int top, int bottom);
void writeScrollRegionReset(Bytes& bytes);

// DECSCUSR: steady underline while overtyping, steady block while inserting.
void writeCursorShape(Bytes& bytes, CursorShape shape);
// DECTCEM.
void writeCursorShown(Bytes& bytes, bool shown);
// The terminal's own colours and nothing else set, SGR 0.
void writeResetPen(Bytes& bytes);

}  // namespace qzm
