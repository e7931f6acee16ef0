#pragma once
// The bytes that show each code page 437 character on the user's terminal.
#include <array>
#include <string>

#include "screen/charset.hpp"

namespace qzm {

using Glyphs = std::array<std::string, 256>;

// Each character in the locale's character set where it has the character; else a plain ASCII
// stand-in (the frame's double lines as "+", "=" and "|", an accented letter as its letter), never
// bytes that the terminal would show as something else. A control byte shows its symbol, 0 a blank.
Glyphs terminalGlyphs(const Charset& charset);

}  // namespace qzm
