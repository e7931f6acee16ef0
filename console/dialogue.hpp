#pragma once
// The notation in which every screen and report of the dialogue is written: text from a column as
// pieces, a line and an empty line; and the screen operations of the dialogue.
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "console/console.hpp"

namespace qzm {

// tabTo `column`, then one printText per piece; the line stays open.
void textFrom(OutputChannel& channel, int column, std::initializer_list<std::string_view> pieces);
// textFrom, then the line end.
void lineFrom(OutputChannel& channel, int column, std::initializer_list<std::string_view> pieces);
// The same on the screen.
void textFrom(Console& console, int column, std::initializer_list<std::string_view> pieces);
void lineFrom(Console& console, int column, std::initializer_list<std::string_view> pieces);
void emptyLine(Console& console);
// A line that tells what became of the last answer (a failure): no part of the next question's text.
void lineOfItsOwn(Console& console, int column, std::initializer_list<std::string_view> pieces);

// The screen operations as the dialogue uses them: on the screen, and told to the transcript.
inline void clearScreen(Console& console) { clearScreen(console.output()); }
inline void clearViewport(Console& console) { clearViewport(console.output()); }
inline void setViewport(Console& console, int top, int bottom) { setViewport(console.output(), top, bottom); }
inline void resetViewport(Console& console) { resetViewport(console.output()); }
inline void locate(Console& console, int row, int column) { locate(console.output(), row, column); }
inline void writeCharacter(Console& console, std::uint8_t c) { writeCharacter(console.output(), c); }

}  // namespace qzm
