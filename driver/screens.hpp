#pragma once
// The screens the driver draws whole: the title and credits, the frame that stays for the run, and the
// closing line.
#include <string_view>

#include "console/console.hpp"

namespace qzm {

// What every key wait of the dialogue says, from column 18.
inline constexpr std::string_view keyWaitPrompt = "Press any key when you are ready to continue...";
inline constexpr int keyWaitColumn = 18;

// The prompt on a line of its own, then one key.
void keyWait(Console& console);

void showTitleScreen(Console& console);
void drawScreenFrame(Console& console);
void showClosingScreen(Console& console);

}  // namespace qzm
