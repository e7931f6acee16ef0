#pragma once
// What the console needs from the world outside: somewhere to show the screen and a source of keys.
// The terminal backend is the real one; the headless backend scripts keys and fakes the clock.
#include <chrono>
#include <deque>
#include <optional>

#include "console/keys.hpp"
#include "console/screen.hpp"

namespace qzm {

using Milliseconds = std::chrono::milliseconds;

enum class WaitOutcome { KeysArrived, TimedOut, InputEnded };

class Backend {
public:
    virtual ~Backend() = default;

    // Shows the screen as it is now. Called before every wait for a key.
    virtual void present(const Screen& screen) = 0;

    // Appends to `queue` the keys that have arrived and not been collected yet, without waiting.
    virtual void collectArrivedKeys(std::deque<Key>& queue) = 0;

    // Waits until at least one new key arrives and appends every new key to `queue`, or until
    // `timeout` has passed (no timeout: waits as long as it takes). InputEnded: no key can ever come.
    virtual WaitOutcome waitForKeys(std::deque<Key>& queue, std::optional<Milliseconds> timeout) = 0;
};

}  // namespace qzm
