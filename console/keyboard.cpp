#include "console/keyboard.hpp"

#include "console/dialogue.hpp"
#include "console/replies.hpp"

namespace qzm {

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

void keyWait(Console& console)
{
    lineFrom(console, keyWaitColumn, {keyWaitPrompt});
    waitForKey(console);
}

}  // namespace qzm
