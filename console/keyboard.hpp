#pragma once
// The wait for any key and the pause that a new key ends, as the dialogue meets them: at the
// keyboard, or given by the answer source while it replays.
#include <string_view>

#include "console/console.hpp"

namespace qzm {

// Every pause of the dialogue is this long.
inline constexpr int pauseSeconds = 2;

// What every key wait of the dialogue says, from this column.
inline constexpr std::string_view keyWaitPrompt = "Press any key when you are ready to continue...";
inline constexpr int keyWaitColumn = 18;

// Takes one key, a typed-ahead one first; while the answer source replays, its prepared key. `id`
// names the key wait.
void waitForKey(Console& console, QuestionId id);
// Waits the seconds or until a new key is pressed; no key is taken or dropped: the key stays for the
// next reader, Ctrl+C as any other. A replay, and answers prepared in a pipe or a file, do not wait.
void pause(Console& console, int seconds);

// The key wait: the prompt on a line of its own, then one key.
void keyWait(Console& console, QuestionId id);

}  // namespace qzm
