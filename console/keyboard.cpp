#include "console/keyboard.hpp"

#include "console/replies.hpp"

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

void endKeyWait(Console& console)
{
    const Key key = takeKey(console);
    if (key.kind == KeyKind::Break) {
        console.typedAhead.push_front(key);  // for the next answer
    }
}

void discardTypedAhead(Console& console)
{
    console.backend.discardTypedAhead(console.typedAhead);
}

void waitForKey(Console& console)
{
    replyToKeyWait(console);  // a key, or a prepared one from the answer source
}

void pause(Console& console, int seconds)
{
    if (replaying(console)) {
        console.backend.present(console.screen);  // a replay goes by without waiting
        return;
    }
    // Keys already waiting must not end the pause: only a new one does.
    console.backend.collectArrivedKeys(console.typedAhead);
    console.backend.present(console.screen);
    console.backend.waitForKeys(console.typedAhead, Milliseconds(seconds * 1000));
}

}  // namespace qzm
