#pragma once
// What the console needs from the world outside: somewhere to show the dialogue and a source of keys.
// The full screen and the plain dialogue are the real ones, peers that the console cannot tell apart;
// the headless backend scripts keys and fakes the clock.
#include <chrono>
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "screen/keys.hpp"
#include "screen/screen.hpp"
#include "screen/transcript.hpp"

namespace qzm {

using Milliseconds = std::chrono::milliseconds;

enum class WaitOutcome { KeysArrived, TimedOut, InputEnded };

// The most keys a backend puts in the queue: what is typed or piped beyond them waits in the input
// (the terminal's buffer, the pipe, the file), in order, until the dialogue has taken some.
inline constexpr std::size_t typeAheadLimit = 1024;

// The dialogue as the console shows it: the screen as it is now, and the line of the transcript being
// written (valid for the call; nullptr when none is open).
struct Shown {
    const Screen& screen;
    const std::string* openLine = nullptr;
};

// How the run ended: through the dialogue's own end, or cut short (a break, the input ended).
enum class Ending { Completed, CutShort };

class Backend {
public:
    virtual ~Backend() = default;

    // Shows the dialogue as it is now. Called before every wait for a key, with nothing written in
    // between: the wait may show what was handed here as awaiting the key (a prompt).
    virtual void present(const Shown& shown) = 0;

    // The lines of the transcript finished since the last hand-over, each handed once, as they come:
    // at every key taken, before every present and before the finish. A backend that shows the
    // dialogue as a stream of lines writes them; one that draws the screen lets them go (its rows
    // hold them).
    virtual void takeLines(const std::vector<WrittenLine>&) {}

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

    // True when the keys are typed as the dialogue goes (at a terminal; a test's script); false where
    // they are answers prepared in a pipe or a file, which no pause waits for.
    virtual bool keysTyped() const { return true; }

    // True when `key`, taken at a key wait, ends it. Any key, where keys come one at a time; where they
    // come a line at a time (the plain dialogue), the end of the line, or a Ctrl+C, which ends its line.
    virtual bool endsKeyWait(Key) const { return true; }

    // Forgets every key typed so far: those in `queue` and those the backend holds.
    virtual void discardTypedAhead(std::deque<Key>& queue)
    {
        collectArrivedKeys(queue);
        queue.clear();
    }

    // Spends `time` with the backend served but no key taken, as while the printer works. False at once
    // when no key can ever come again (the terminal hung up): the run is ending. A backend with nothing
    // to serve lets the time go by at once.
    [[nodiscard]] virtual bool passTime(Milliseconds) { return true; }

    // The run is over: shows the last of the dialogue as it stays when qzm has gone, and gives back
    // what the backend took (the terminal's modes). Called once, after the last lines were handed.
    virtual void finish(const Shown&, Ending) {}
};

}  // namespace qzm
