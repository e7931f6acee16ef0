#pragma once
// The keys of a terminal backend, shared by the full screen and the plain dialogue: read from the
// user's terminal, each as it is typed or a line at a time through the terminal's own line editing,
// or from a file or pipe of prepared answers, whose bytes are read as typed keys and on which no
// mode is touched. Ctrl+C at a terminal comes as SIGINT and overtakes the keys typed before it. The
// input's modes are set by the reader and undone by restore(), with every mode its owner set.
//
// The reader leaves the showing to its owner, and serves it as it goes (serve): before keys are read
// or waited for, while time passes, and while a wait reads nothing that was typed.
#include <chrono>
#include <deque>
#include <functional>
#include <optional>

#include "screen/backend.hpp"
#include "screen/charset.hpp"
#include "terminal/key_decoder.hpp"

namespace qzm {

// Where the reader reads the time (the pauses, the wait for the rest of an escape sequence, the time
// passed for the printer): the steady clock, or a test's own that drives it.
using TerminalClock = std::function<std::chrono::steady_clock::time_point()>;

// How keys are typed at a terminal: each reaches qzm as it is typed, or a whole line when Enter ends it.
enum class Typing { KeyByKey, LineByLine };

// When the reader serves its owner.
enum class Serve {
    BeforeReading,  // keys are about to be read or waited for: the signals taken, what is shown brought
                    // up to date (and the dialogue held while it cannot be shown)
    TimePasses,     // no key is taken for a while: the signals taken
    NothingTyped,   // nothing typed is read for now: what is shown brought up to date, which no
                    // typing read meanwhile can outdate
};

class KeyReader {
public:
    // Sets the modes of `inputFd` where it is a terminal, each undone by restore(). Typed bytes are
    // read in `charset`.
    KeyReader(int inputFd, const Charset& charset, Typing typing, TerminalClock clock,
              std::function<void(Serve)> serve);
    ~KeyReader();
    KeyReader(const KeyReader&) = delete;
    KeyReader& operator=(const KeyReader&) = delete;

    // The input's modes (raw, or the terminal's line editing; Ctrl+C as the signal where it can be).
    void enterModes();
    // Takes the signals that concern the keys: a continue, after which the terminal is given back and
    // the input's modes set again (true: the owner sets its own again); a hang-up, after which the
    // input has ended, and the keys not yet taken go with it: the run ends at its next read.
    bool takeSignals();

    void collectArrivedKeys(std::deque<Key>& queue);
    [[nodiscard]] WaitOutcome waitForKeys(std::deque<Key>& queue, std::optional<Milliseconds> timeout);
    void discardTypedAhead(std::deque<Key>& queue);
    // Spends `time` with the owner served but no key taken; keys typed meanwhile wait in the input. A
    // Ctrl+C meanwhile overtakes them as it does while keys are read: it is kept, and the keys typed
    // before it go. False at once when the terminal has hung up: the run is ending.
    [[nodiscard]] bool passTime(Milliseconds time);

    // Reads as many bytes as `queue` has room for, without waiting, and decodes them; false when
    // no key came of them.
    bool readArrived(std::deque<Key>& queue);
    // More typed bytes wait unread at the terminal (a paste goes on).
    bool typingGoesOn() const;
    // Forgets the start of a key typed so far.
    void forgetPending() { decoder_.pending.clear(); }
    // Once after Ctrl+L: the screen is to be drawn anew.
    bool takeRedrawAsked();
    int inputFd() const { return inputFd_; }
    bool inputIsTerminal() const { return inputIsTerminal_; }
    bool inputEnded() const { return inputEnded_; }

    // Gives the terminal back as it was, with every mode set on it. Idempotent.
    void restore();

private:
    using Clock = std::chrono::steady_clock;

    // Before keys are read or waited for: the owner served, a hang-up's end.
    void beginReading(std::deque<Key>& queue);
    // A break typed at the keyboard replaces the keys in `queue`; true when one came.
    bool takeBreak(std::deque<Key>& queue);
    bool decide(std::deque<Key>& queue);
    std::optional<Milliseconds> timeUntilDecision() const;

    int inputFd_;
    bool inputIsTerminal_;
    int ownReader_ = -1;  // the input terminal's keys, read by a descriptor of qzm's own that never waits
    Typing typing_;
    bool inputEnded_ = false;
    bool hungUp_ = false;
    KeyDecoder decoder_;
    TerminalClock clock_;
    Clock::time_point lastByte_{};
    std::function<void(Serve)> serve_;
};

}  // namespace qzm
