#pragma once
// The notation in which every screen and report of the dialogue is written: text from a column as
// pieces, a line, an empty line and the key wait.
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
// "Press any key when you are ready to continue..." from column 18, the line end, one key.
void keyWait(Console& console);

}  // namespace qzm
