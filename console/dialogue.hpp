#pragma once
// The notation in which every screen and report of the dialogue is written: text from a column as
// pieces, a line and an empty line.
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

}  // namespace qzm
