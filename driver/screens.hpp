#pragma once
// The screens the driver draws whole: the title and credits, the frame that stays for the run, and the
// closing line.
#include "console/console.hpp"

namespace qzm {

// The text viewport that the frame leaves for the dialogue: every question and message of a race.
inline constexpr int dialogueViewportTop = 5;
inline constexpr int dialogueViewportBottom = 19;

void showTitleScreen(Console& console);
void drawScreenFrame(Console& console);
void showClosingScreen(Console& console);

}  // namespace qzm
