#pragma once
// The backend of the plain dialogue: no screen is drawn. The lines that the dialogue writes go to
// the output as they are finished, and the line of a question (its prompt at the end) when an
// answer or key is awaited; the keys are read a line at a time, at a terminal through its own line
// editing. No escape sequence is written, and nothing read is written back as it came: an answer
// typed at a terminal is the terminal's to show; one from a pipe, a file or an answer source is
// written after its prompt, as the line editor took it. Lines that cannot be
// written (the reader of a pipe has gone) are given up, told once on standard error; the run goes on.
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "screen/backend.hpp"
#include "screen/charset.hpp"
#include "terminal/glyphs.hpp"
#include "terminal/key_reader.hpp"

namespace qzm {

class PlainTerminal : public Backend {
public:
    // Keys from `inputFd` a line at a time (its modes set, undone by restore()); lines to `outputFd`,
    // in `charset`.
    PlainTerminal(int inputFd, int outputFd, const Charset& charset);

    // The open line waits for the wait that follows, as its prompt.
    void present(const Shown& shown) override;
    // Writes the lines handed.
    void takeLines(const std::vector<WrittenLine>& lines) override;
    void collectArrivedKeys(std::deque<Key>& queue) override;
    [[nodiscard]] WaitOutcome waitForKeys(std::deque<Key>& queue, std::optional<Milliseconds> timeout) override;
    void discardTypedAhead(std::deque<Key>& queue) override;
    bool keysTyped() const override { return keys_.inputIsTerminal(); }
    bool endsKeyWait(Key key) const override;
    [[nodiscard]] bool passTime(Milliseconds time) override { return keys_.passTime(time); }
    // Writes what is left of the dialogue, the open line ended, and gives the terminal back.
    void finish(const Shown& shown, Ending ending) override;

    void restore() { keys_.restore(); }

private:
    enum class Blanks { Kept, Dropped };
    void writeFinishedLines(const std::vector<WrittenLine>& lines);
    void writeOpenLine(const std::string* open, Blanks blanks);
    // Keys read while an answer or a key is awaited, or ahead of that (in a pause, before a wait).
    enum class Read { Awaited, Ahead };
    void afterReading(std::deque<Key>& queue, std::size_t sizeBefore, Read read);
    void write(const std::string& bytes);

    KeyReader keys_;
    int outputFd_;
    std::optional<std::string> openLine_;  // as the last present handed it
    Glyphs glyphs_;
    bool echoedOnOutput_;            // the terminal echoes what is typed where the lines go
    std::size_t writtenOfOpen_ = 0;  // characters of the open line written so far
    bool endedByEcho_ = false;       // Enter was echoed after them: the line is ended on the output
    bool brokenByEcho_ = false;      // a line typed ahead was echoed after them: the line is written anew
    bool lineEndFollowsBreak_ = false;
    bool linesLost_ = false;  // a write failed (the reader of a pipe has gone): no more are tried
};

}  // namespace qzm
