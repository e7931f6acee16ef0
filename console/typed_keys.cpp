#include "console/typed_keys.hpp"

#include "console/presenting.hpp"

namespace qzm {

Key takeKey(Console& console)
{
    // Also when keys are waiting: a break overtakes them.
    console.backend.collectArrivedKeys(console.typedAhead);
    handLines(console);  // also while keys wait: the lines must not pile up behind a paste or a pipe
    while (console.typedAhead.empty()) {
        present(console);
        if (console.backend.waitForKeys(console.typedAhead, std::nullopt) == WaitOutcome::InputEnded) {
            throw RunEnded{1, "input ended"};
        }
    }
    const Key key = console.typedAhead.front();
    console.typedAhead.pop_front();
    return key;
}

void endKeyWait(Console& console)
{
    while (!console.backend.endsKeyWait(takeKey(console))) {
    }
}

void discardTypedAhead(Console& console)
{
    console.backend.discardTypedAhead(console.typedAhead);
}

}  // namespace qzm
