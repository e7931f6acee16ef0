#pragma once
// The full screen: the screen mirrored to the user's terminal, and the keys read as they are typed
// (key_reader.hpp). The screen is drawn only when the output is a terminal, as far down as the window
// goes. While the window is too small for what the screen shows, a request to enlarge it is shown
// instead, and the dialogue stands still. Ctrl+L draws the screen anew. At most typeAheadLimit keys
// are read ahead of the dialogue. Writes to the terminal never block the handling of signals.
#include <chrono>
#include <optional>
#include <string>

#include "screen/backend.hpp"
#include "screen/charset.hpp"
#include "terminal/frame_encoder.hpp"
#include "terminal/key_reader.hpp"
#include "terminal/window_fit.hpp"

namespace qzm {

class Terminal : public Backend {
public:
    // Sets the modes of the terminals among `inputFd` and `outputFd` (raw input, alternate screen,
    // ...), each undone by restore(). Typed bytes are read, and the screen written, in `charset`.
    Terminal(int inputFd, int outputFd, const Charset& charset = utf8Charset(), bool colour = true,
             TerminalClock clock = std::chrono::steady_clock::now);
    ~Terminal() override;
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    // Draws the screen handed; the lines are in its rows already.
    void present(const Shown& shown) override;
    void collectArrivedKeys(std::deque<Key>& queue) override;
    [[nodiscard]] WaitOutcome waitForKeys(std::deque<Key>& queue, std::optional<Milliseconds> timeout) override;
    void discardTypedAhead(std::deque<Key>& queue) override;
    bool keysTyped() const override { return keys_.inputIsTerminal(); }

    // A resize, or a continue after a stop, is drawn at once; keys typed meanwhile wait in the input,
    // and a Ctrl+C overtakes them as while keys are read (key_reader.hpp).
    [[nodiscard]] bool passTime(Milliseconds time) override;

    // Gives the terminal back; after a completed run the closing screen's lines stay on the user's
    // own screen, where it was drawn.
    void finish(const Shown& shown, Ending ending) override;

    // Gives the terminal back as it was. Idempotent.
    void restore() { keys_.restore(); }

private:
    // The screen's modes on the output, the terminal's screen not known.
    void enterScreenModes();
    // Where frames and modes are written: a descriptor of qzm's own on the output terminal, which
    // never blocks (a terminal that does not read must not keep signals from being handled).
    int screenWriter() const;
    // What the key reader asks of the screen as it goes.
    void serve(Serve moment);
    // The signals that came meanwhile: a continue, a resize, a hang-up (the reader's).
    void afterSignals();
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
    int rowsNeeded() const;
    bool tooSmall() const;
    // While the terminal is too small to show the screen, the dialogue stands still: the keys typed
    // then are dropped, and the time does not count for a pause (the reader's wait times it).
    void standStillWhileTooSmall();

    int outputFd_;
    int ownWriter_ = -1;
    bool drawing_;
    TerminalAbilities abilities_;
    KeyReader keys_;
    ShownFrame shown_;
    std::optional<Screen> lastScreen_;
    bool sizeKnown_ = false;
    WindowSize window_{screenRows, screenColumns};
    int noticeShownFor_ = 0;  // the rows named by the enlarge notice on the terminal; 0: none shown
};

}  // namespace qzm
