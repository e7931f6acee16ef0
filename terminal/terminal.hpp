#pragma once
// The real backend: the screen mirrored to the user's terminal, and the bytes typed turned into keys.
// Standard input may also be a pipe of prepared answers: its bytes are read as typed keys and no
// terminal mode is touched on it; the screen is drawn only when the output is a terminal, as far down
// as the window goes. While the window is too small for what the screen shows, a request to enlarge
// it is shown instead, and the dialogue stands still. Ctrl+L draws the screen anew. At most
// typeAheadLimit keys are read ahead of the dialogue; Ctrl+C at a terminal comes as SIGINT and
// overtakes them. Writes to the terminal never block the handling of signals.
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "screen/backend.hpp"
#include "screen/charset.hpp"
#include "terminal/frame_encoder.hpp"
#include "terminal/key_decoder.hpp"
#include "terminal/window_fit.hpp"

namespace qzm {

// What the terminal is used for: the screen drawn and each key read as typed, or no screen and the
// keys read a line at a time through the terminal's own line editing (the plain dialogue).
enum class TerminalUse { Screen, Lines };

// Where the terminal reads the time (the pauses, the wait for the rest of an escape sequence, the time
// passed for the printer): the steady clock, or a test's own that drives it.
using TerminalClock = std::function<std::chrono::steady_clock::time_point()>;

class Terminal : public Backend {
public:
    // Sets the modes of the terminals among `inputFd` and `outputFd` (raw input, alternate screen,
    // ...), each undone by restore(). Typed bytes are read, and the screen written, in `charset`.
    Terminal(int inputFd, int outputFd, const Charset& charset = utf8Charset(), bool colour = true,
             TerminalUse use = TerminalUse::Screen, TerminalClock clock = std::chrono::steady_clock::now);
    ~Terminal() override;
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    // Draws the screen handed; the lines are in its rows already.
    void present(const Shown& shown) override;
    void collectArrivedKeys(std::deque<Key>& queue) override;
    [[nodiscard]] WaitOutcome waitForKeys(std::deque<Key>& queue, std::optional<Milliseconds> timeout) override;
    void discardTypedAhead(std::deque<Key>& queue) override;

    // A resize, or a continue after a stop, is drawn at once; keys typed meanwhile wait in the input,
    // Ctrl+C among them in its turn (no key is read now that it could overtake).
    [[nodiscard]] bool passTime(Milliseconds time) override;

    // Gives the terminal back; after a completed run the closing screen's lines stay on the user's
    // own screen, where it was drawn.
    void finish(const Shown& shown, Ending ending) override;

    // Gives the terminal back as it was. Idempotent.
    void restore();

private:
    using Clock = std::chrono::steady_clock;

    void enterModes();
    // Where frames and modes are written: a descriptor of qzm's own on the output terminal, which
    // never blocks (a terminal that does not read must not keep signals from being handled).
    int screenWriter() const;
    // The signals that came meanwhile: a continue, a resize, a hang-up. After a hang-up the input
    // has ended, and the keys not yet taken go with it: the run ends at its next read.
    void afterSignals();
    // Ctrl+C as SIGINT, which overtakes the keys typed before it, while keys are read; as a byte in
    // its turn while the time is passed. Only where it came as a signal at all, and keys are not read
    // a line at a time.
    enum class CtrlC { Signal, Byte };
    void ctrlCAs(CtrlC way);
    // Before keys are read or waited for: the stand-still, Ctrl+C as a signal, a hang-up's end.
    void beginReading(std::deque<Key>& queue);
    // A break typed at the keyboard replaces the keys in `queue`; true when one came.
    bool takeBreak(std::deque<Key>& queue);
    // A frame is not drawn while more typed keys wait in the terminal (a paste): each of them would
    // outdate it at once, and drawing a frame per key would slow the paste, and a break behind it,
    // to a crawl. The frame follows when the typing stops.
    enum class Outdated { ByTyping, Never };
    void draw(Outdated outdated = Outdated::ByTyping);
    void readWindowSize();
    // The terminal's screen is no longer known (a resize, Ctrl+L, a write cut short): drawn whole next.
    void forgetShown();
    // The frame, or the enlarge notice, that brings the terminal up to date; nothing when it is.
    std::string nextBytes(Outdated outdated);
    bool typingGoesOn() const;
    int rowsNeeded() const;
    bool tooSmall() const;
    // While the terminal is too small to show the screen, the dialogue stands still: the keys typed
    // then are dropped, and the time does not count for a pause (waitForKeys times it).
    void standStillWhileTooSmall();
    // Reads as many bytes as `queue` has room for, without waiting, and decodes them; false when
    // no key came of them.
    bool readArrived(std::deque<Key>& queue);
    bool decide(std::deque<Key>& queue);
    std::optional<Milliseconds> timeUntilDecision() const;

    int inputFd_;
    int outputFd_;
    int ownWriter_ = -1;
    bool inputIsTerminal_;
    TerminalUse use_;
    bool drawing_;
    bool inputEnded_ = false;
    bool hungUp_ = false;
    bool ctrlCHeldBack_ = false;  // Ctrl+C may be held back as a byte: it is a signal in the raw mode
    CtrlC ctrlCNow_ = CtrlC::Byte;
    TerminalAbilities abilities_;
    KeyDecoder decoder_;
    TerminalClock clock_;
    Clock::time_point lastByte_{};
    ShownFrame shown_;
    std::optional<Screen> lastScreen_;
    bool sizeKnown_ = false;
    WindowSize window_{screenRows, screenColumns};
    int noticeShownFor_ = 0;  // the rows named by the enlarge notice on the terminal; 0: none shown
};

}  // namespace qzm
