#pragma once
// The dialogue handed to the backend to be shown: the screen, and the transcript's lines as they come.
#include "console/console.hpp"

namespace qzm {

// The screen as it is now, with the lines of the transcript that no backend was handed yet (taken
// from it here) and the line being written.
Shown toBeShown(Console& console);
// Shows the dialogue as it is now.
void present(Console& console);

}  // namespace qzm
