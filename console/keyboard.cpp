#include "console/keyboard.hpp"

namespace qzm {

Key takeKey(Console& console)
{
    // Also when keys are waiting: a break overtakes them.
    console.backend.collectArrivedKeys(console.typedAhead);
    while (console.typedAhead.empty()) {
        console.backend.present(console.screen);
        if (console.backend.waitForKeys(console.typedAhead, std::nullopt) == WaitOutcome::InputEnded) {
            throw RunEnded{1, "input ended"};
        }
    }
    const Key key = console.typedAhead.front();
    console.typedAhead.pop_front();
    return key;
}

void discardTypedAhead(Console& console)
{
    console.backend.discardTypedAhead(console.typedAhead);
}

void waitForKey(Console& console)
{
    takeKey(console);
}

void pause(Console& console, int seconds)
{
    // Keys already waiting must not end the pause: only a new one does.
    console.backend.collectArrivedKeys(console.typedAhead);
    console.backend.present(console.screen);
    console.backend.waitForKeys(console.typedAhead, Milliseconds(seconds * 1000));
}

}  // namespace qzm
