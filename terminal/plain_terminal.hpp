#pragma once
// The backend of the plain dialogue: no screen is drawn. The lines that the dialogue writes go to
// the output as they are finished, and the line of a question (its prompt at the end) when an
// answer or key is awaited; the keys are read a line at a time, at a terminal through its own line
// editing. No escape sequence is written, and nothing read is written back as it came: an answer
// shows only where the terminal has not echoed it, as the line editor took it.
#include <cstddef>
#include <deque>
#include <optional>
#include <string>

#include "screen/backend.hpp"
#include "screen/charset.hpp"
#include "screen/transcript.hpp"
#include "terminal/glyphs.hpp"
#include "terminal/terminal.hpp"

namespace qzm {

class PlainTerminal : public Backend {
public:
    // Keys from `inputFd` (its modes set, as the Terminal does, undone by restore()); lines to
    // `outputFd`, in `charset`.
    PlainTerminal(int inputFd, int outputFd, const Charset& charset);
    // The transcript whose lines are shown: the console's, given before the dialogue starts.
    void show(Transcript& transcript);

    void present(const Screen& screen) override;
    void collectArrivedKeys(std::deque<Key>& queue) override;
    [[nodiscard]] WaitOutcome waitForKeys(std::deque<Key>& queue, std::optional<Milliseconds> timeout) override;
    void discardTypedAhead(std::deque<Key>& queue) override;
    bool givesLines() const override { return true; }

    [[nodiscard]] bool passTime(Milliseconds time) { return keys_.passTime(time); }
    // Writes what is left of the transcript, the open line ended.
    void finish();
    void restore() { keys_.restore(); }

private:
    enum class Blanks { Kept, Dropped };
    void writeFinishedLines();
    void writeOpenLine(Blanks blanks);
    void afterReading(std::deque<Key>& queue, std::size_t sizeBefore);
    void write(const std::string& bytes);

    Terminal keys_;
    int outputFd_;
    Transcript* transcript_ = nullptr;
    Glyphs glyphs_;
    bool inputIsTerminal_;
    bool echoedOnOutput_;            // the terminal echoes what is typed where the lines go
    std::size_t writtenOfOpen_ = 0;  // characters of the open line written so far
    bool endedByEcho_ = false;       // Enter was echoed after them: the line is ended on the output
    bool lineEndFollowsBreak_ = false;
};

}  // namespace qzm
