#pragma once
// The screens the driver draws whole: the title and credits, the frame that stays for the run, and the
// closing line.
#include "console/console.hpp"

namespace qzm {

void showTitleScreen(Console& console);
void drawScreenFrame(Console& console);
void showClosingScreen(Console& console);

}  // namespace qzm
