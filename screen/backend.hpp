#pragma once
// What the console needs from the world outside: somewhere to show the screen and a source of keys.
// The terminal backend is the real one; the headless backend scripts keys and fakes the clock.
#include <chrono>
#include <cstddef>
#include <deque>
#include <optional>

#include "screen/keys.hpp"
#include "screen/screen.hpp"

namespace qzm {

using Milliseconds = std::chrono::milliseconds;

enum class WaitOutcome { KeysArrived, TimedOut, InputEnded };

// The most keys a backend puts in the queue: what is typed or piped beyond them waits in the input
// (the terminal's buffer, the pipe, the file), in order, until the dialogue has taken some.
inline constexpr std::size_t typeAheadLimit = 1024;

class Backend {
public:
    virtual ~Backend() = default;

    // Shows the screen as it is now. Called before every wait for a key.
    virtual void present(const Screen& screen) = 0;

    // Appends to `queue` the keys that have arrived and not been collected yet, without waiting, as
    // far as typeAheadLimit allows. A break typed at the keyboard comes ahead of them all: it replaces
    // whatever was typed before it.
    virtual void collectArrivedKeys(std::deque<Key>& queue) = 0;

    // Waits until at least one new key arrives and appends the new keys to `queue`, or until
    // `timeout` has passed (no timeout: waits as long as it takes). InputEnded: no key can ever come.
    // Keys typed ahead of the wait, in `queue` or still unread at the keyboard, are no new keys: a
    // pause runs on. Prepared answers (a file, a pipe) are no typing: with the queue full, KeysArrived
    // says that more of them wait than the queue can take.
    [[nodiscard]] virtual WaitOutcome waitForKeys(std::deque<Key>& queue, std::optional<Milliseconds> timeout) = 0;

    // True when the keys come a line at a time (the plain dialogue): a key wait then takes a whole line.
    virtual bool givesLines() const { return false; }

    // Forgets every key typed so far: those in `queue` and those the backend holds.
    virtual void discardTypedAhead(std::deque<Key>& queue)
    {
        collectArrivedKeys(queue);
        queue.clear();
    }
};

}  // namespace qzm
