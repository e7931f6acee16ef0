#pragma once
// The wait for any key and the pause that a new key ends, as the dialogue meets them: at the
// keyboard, or given by the answer source while it replays.
#include "console/console.hpp"

namespace qzm {

// Takes one key, a typed-ahead one first; while the answer source replays, its prepared key.
void waitForKey(Console& console);
// Waits the seconds or until a new key is pressed; the key stays for the next reader. A replay
// does not wait.
void pause(Console& console, int seconds);

}  // namespace qzm
