#pragma once
// Taking keys for the console: typed-ahead keys first, then those that arrive while it waits; the
// wait for any key and the pause that a new key ends.
#include "console/console.hpp"

namespace qzm {

// The next key, waiting for it when none is there (the screen is shown first). Throws RunEnded when
// no key can ever come.
Key takeKey(Console& console);
// Takes the key that ends a key wait; a break that overtook typed keys ends it too, but stays for
// the next answer.
void endKeyWait(Console& console);

// Forgets every key typed so far, also those the backend holds.
void discardTypedAhead(Console& console);

// Takes one key, a typed-ahead one first; while the answer source replays, its prepared key.
void waitForKey(Console& console);
// Waits the seconds or until a new key is pressed; the key stays for the next reader. A replay
// does not wait.
void pause(Console& console, int seconds);

}  // namespace qzm
