#pragma once
// The lines of the plain dialogue: what the dialogue wrote, shown in the locale's characters with
// no escape sequence, the box and block characters left out.
#include <string>
#include <string_view>

#include "terminal/glyphs.hpp"

namespace qzm {

// Code page 437 text in the locale's characters, a box or block character as a blank.
std::string plainText(std::string_view cp437, const Glyphs& glyphs);
// True for a blank, and for what plainText shows as one.
bool showsAsBlank(char cp437);
// True when the text shows nothing but box and block characters: a frame's edge is no line.
bool onlyBoxes(std::string_view cp437);

}  // namespace qzm
