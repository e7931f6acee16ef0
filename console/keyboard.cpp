#include "console/keyboard.hpp"

#include "console/dialogue.hpp"
#include "console/presenting.hpp"
#include "console/replies.hpp"

namespace qzm {

void waitForKey(Console& console, QuestionId id)
{
    replyToKeyWait(console, id);  // a key, or a prepared one from the answer source
}

void pause(Console& console, int seconds)
{
    if (replaying(console)) {
        present(console);  // a replay goes by without waiting
        return;
    }
    // Keys already waiting must not end the pause: only a new one does.
    std::deque<Key>& keys = console.typedAhead;
    console.backend.collectArrivedKeys(keys);
    present(console);
    const std::size_t waiting = keys.size();
    if (console.backend.waitForKeys(keys, Milliseconds(seconds * 1000)) != WaitOutcome::KeysArrived) {
        return;
    }
    // The key that ended the pause stays for the next reader, but Ctrl+C is spent here: an ordinary key
    // at a pause, it must not break the next answer. A break replaces the keys that waited.
    const std::size_t ending = keys.size() > waiting ? waiting : 0;
    if (ending < keys.size() && isCtrlC(keys[ending])) {
        keys.erase(keys.begin() + static_cast<std::ptrdiff_t>(ending));
    }
}

void keyWait(Console& console, QuestionId id)
{
    lineFrom(console, keyWaitColumn, {keyWaitPrompt});
    waitForKey(console, id);
}

}  // namespace qzm
