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
    if (replaying(console) || !console.backend.keysTyped()) {
        present(console);  // a replay, and answers prepared in a pipe or a file, go by without waiting
        return;
    }
    // Keys already waiting must not end the pause: only a new one does. Whatever key ends it stays
    // for the next reader, Ctrl+C too: it ends the next key wait, or breaks the next answer.
    console.backend.collectArrivedKeys(console.typedAhead);
    present(console);
    (void)console.backend.waitForKeys(console.typedAhead, Milliseconds(seconds * 1000));
}

void keyWait(Console& console, QuestionId id)
{
    lineFrom(console, keyWaitColumn, {keyWaitPrompt});
    waitForKey(console, id);
}

}  // namespace qzm
