#pragma once
// The dialogue handed to the backend to be shown: the screen, and the transcript's lines as they come.
#include "console/console.hpp"

namespace qzm {

// Hands the backend the lines of the transcript finished since the last hand-over (taken from it).
void handLines(Console& console);
// Shows the dialogue as it is now: the lines handed, then the screen with the line being written.
void present(Console& console);
// The run is over: the last lines handed, and the backend finishes.
void finish(Console& console, Ending ending);

}  // namespace qzm
