#include "terminal/plain_terminal.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include <unistd.h>

#include "screen/trailing_blanks.hpp"
#include "system/sigpipe_ignored.hpp"
#include "system/write_bytes.hpp"
#include "terminal/plain_lines.hpp"

namespace qzm {

namespace {

bool isLineEnd(Key key)
{
    return key == characterKey(control::carriageReturn) || key == characterKey(control::lineFeed);
}

std::size_t endOfText(std::string_view cp437)
{
    std::size_t end = cp437.size();
    while (end > 0 && showsAsBlank(cp437[end - 1])) {
        --end;
    }
    return end;
}

}  // namespace

PlainTerminal::PlainTerminal(int inputFd, int outputFd, const Charset& charset)
    : keys_(inputFd, charset, Typing::LineByLine, std::chrono::steady_clock::now,
            [this](Serve moment) {
                if (moment != Serve::NothingTyped) {
                    (void)keys_.takeSignals();  // nothing is drawn: only the keys' own signals
                }
            }),
      outputFd_(outputFd),
      glyphs_(terminalGlyphs(charset)), echoedOnOutput_(keys_.inputIsTerminal() && ::isatty(outputFd) == 1)
{
}

void PlainTerminal::write(const std::string& bytes)
{
    if (bytes.empty() || linesLost_) {
        return;
    }
    const SigpipeIgnored sigpipe;  // a reader that has gone is a failed write, not the end of the run
    if (!writeEveryByte(outputFd_, bytes)) {
        // Lines that cannot be written cost the run nothing: they are no longer written, told once.
        linesLost_ = true;
        std::fprintf(stderr, "qzm: the dialogue's lines cannot be written (%s); the run goes on without them\n",
                     std::strerror(errno));
    }
}

void PlainTerminal::writeFinishedLines(const std::vector<WrittenLine>& lines)
{
    std::string bytes;
    for (const WrittenLine& line : lines) {
        // An answer typed at a terminal is the terminal's to show; one from a pipe, a file or an
        // answer source is written after its prompt.
        const bool answerShown = line.answer && !(line.answerFrom == AnswerFrom::Keys && keys_.inputIsTerminal());
        const std::string answer = answerShown ? plainText(*line.answer, glyphs_) : "";
        if (writtenOfOpen_ > 0 && !brokenByEcho_) {
            // The rest of a line begun on the output, unless the line end typed after it ended it there.
            if (!endedByEcho_) {
                std::string rest = line.text.substr(std::min(writtenOfOpen_, line.text.size()));
                if (echoedOnOutput_ && line.cutEnd > writtenOfOpen_) {
                    // What was typed of an answer that a break cut short stands there already.
                    const std::size_t from = std::max(line.cutStart, writtenOfOpen_) - writtenOfOpen_;
                    rest.erase(from, line.cutEnd - writtenOfOpen_ - from);
                }
                bytes += withoutTrailingBlanks(plainText(rest, glyphs_) + answer) + "\n";
            }
        } else if (!onlyBoxes(line.text)) {
            // A line of its own; also one begun on the output that a line typed meanwhile (during a
            // pause) ended there: it is written whole, what follows that line included.
            bytes += withoutTrailingBlanks(plainText(line.text, glyphs_) + answer) + "\n";
        }
        writtenOfOpen_ = 0;
        endedByEcho_ = false;
        brokenByEcho_ = false;
    }
    write(bytes);
}

void PlainTerminal::writeOpenLine(const std::string* open, Blanks blanks)
{
    if (open == nullptr || open->size() <= writtenOfOpen_ || (writtenOfOpen_ == 0 && onlyBoxes(*open))) {
        return;
    }
    std::string_view part = std::string_view(*open).substr(writtenOfOpen_);
    if (blanks == Blanks::Dropped) {
        part = part.substr(0, endOfText(part));
    }
    write(plainText(part, glyphs_));
    writtenOfOpen_ += part.size();
}

void PlainTerminal::finish(const Shown& shown, Ending)
{
    writeOpenLine(shown.openLine, Blanks::Dropped);
    if (writtenOfOpen_ > 0 && !endedByEcho_) {
        write("\n");
    }
    writtenOfOpen_ = 0;
    restore();
}

void PlainTerminal::takeLines(const std::vector<WrittenLine>& lines)
{
    writeFinishedLines(lines);
}

void PlainTerminal::present(const Shown& shown)
{
    openLine_ = shown.openLine ? std::optional<std::string>(*shown.openLine) : std::nullopt;
}

bool PlainTerminal::endsKeyWait(Key key) const
{
    // A Ctrl+C ends its line, as at a terminal, where it takes what was typed of the line with it.
    return isLineEnd(key) || isCtrlC(key);
}

void PlainTerminal::afterReading(std::deque<Key>& queue, std::size_t sizeBefore, Read read)
{
    const std::size_t firstNew = queue.size() >= sizeBefore ? sizeBefore : 0;  // a break replaces the queue
    if (echoedOnOutput_ && writtenOfOpen_ > 0 &&
        std::find(queue.begin() + static_cast<std::ptrdiff_t>(firstNew), queue.end(),
                  characterKey(control::lineFeed)) != queue.end()) {
        // A line typed where a line was begun on the output ends it there: the answer, or the key,
        // that the line awaited; else (a pause) a line typed ahead, after which the line goes on.
        (read == Read::Awaited ? endedByEcho_ : brokenByEcho_) = true;
    }
    // A Ctrl+C ends its line: at a terminal the line goes with it; from a pipe its line end goes.
    std::deque<Key> kept(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(firstNew));
    for (std::size_t i = firstNew; i < queue.size(); ++i) {
        if (lineEndFollowsBreak_ && isLineEnd(queue[i])) {
            lineEndFollowsBreak_ = false;
            continue;
        }
        kept.push_back(queue[i]);
        lineEndFollowsBreak_ = !keys_.inputIsTerminal() && isCtrlC(queue[i]);
    }
    queue = std::move(kept);
}

void PlainTerminal::collectArrivedKeys(std::deque<Key>& queue)
{
    const std::size_t before = queue.size();
    keys_.collectArrivedKeys(queue);
    afterReading(queue, before, Read::Ahead);
}

WaitOutcome PlainTerminal::waitForKeys(std::deque<Key>& queue, std::optional<Milliseconds> timeout)
{
    // Without a timeout an answer or a key is awaited: the prompt stands at the end of its line, and
    // with its blanks where the typing is echoed after it.
    writeOpenLine(openLine_ ? &*openLine_ : nullptr, !timeout && echoedOnOutput_ ? Blanks::Kept : Blanks::Dropped);
    const std::size_t before = queue.size();
    const WaitOutcome outcome = keys_.waitForKeys(queue, timeout);
    afterReading(queue, before, timeout ? Read::Ahead : Read::Awaited);
    return outcome;
}

void PlainTerminal::discardTypedAhead(std::deque<Key>& queue)
{
    keys_.discardTypedAhead(queue);
}

}  // namespace qzm
