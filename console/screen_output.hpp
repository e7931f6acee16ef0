#pragma once
// The screen as the dialogue writes on it: every operation changes the screen and tells the
// transcript what was written, so that both show the same dialogue.
#include <cstdint>
#include <string_view>

#include "screen/screen.hpp"
#include "screen/transcript.hpp"

namespace qzm {

struct ScreenOutput {
    Screen& screen;
    Transcript& transcript;
};

void writeCharacter(ScreenOutput output, std::uint8_t character);
void writeText(ScreenOutput output, std::string_view text);
void lineEnd(ScreenOutput output);
void clearScreen(ScreenOutput output);
void clearViewport(ScreenOutput output);
void setViewport(ScreenOutput output, int top, int bottom);
void resetViewport(ScreenOutput output);
void locate(ScreenOutput output, int row, int column);

}  // namespace qzm
