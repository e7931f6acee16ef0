#pragma once
// Taking keys for the console: typed-ahead keys first, then those that arrive while it waits.
#include "console/console.hpp"

namespace qzm {

// The next key, waiting for it when none is there (the screen is shown first). Throws RunEnded when
// no key can ever come.
Key takeKey(Console& console);

// Forgets every key typed so far, also those the backend holds.
void discardTypedAhead(Console& console);

}  // namespace qzm
