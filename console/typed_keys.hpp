#pragma once
// The keys typed, as the console takes them: typed-ahead keys first, then those that arrive while it
// waits.
#include "console/console.hpp"

namespace qzm {

// The next key, waiting for it when none is there (the screen is shown first). Throws RunEnded when
// no key can ever come.
Key takeKey(Console& console);
// Takes the key that ends a key wait, whichever it is, and where keys come in lines the rest of its
// line: Ctrl+C there, also as the break that overtook typed keys, is spent and breaks no answer.
void endKeyWait(Console& console);

// Forgets every key typed so far, also those the backend holds.
void discardTypedAhead(Console& console);

}  // namespace qzm
