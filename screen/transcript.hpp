#pragma once
// What the dialogue wrote on the screen, in the order written: the text of each row as a line,
// with the line ends, the answers and where the text of each question begins. It is fed by the
// same calls that draw the screen (screen_output.hpp), never by reading the screen. The record of
// the answers takes each question from it; the lines are handed to the backend as they are finished,
// for one that shows the dialogue as a stream of lines.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qzm {

// Where an answer came from: the keys (typed, or piped in as keys), or prepared by an answer source.
enum class AnswerFrom : std::uint8_t { Keys, Prepared };

// One line as written: code page 437 characters from column 1, blanks in the columns passed over.
struct WrittenLine {
    std::string text;
    std::optional<std::string> answer;  // the answer given at the end of it, prepared or typed
    // The characters of `text` that were typed of an answer a break cut short: [cutStart, cutEnd).
    std::size_t cutStart = 0;
    std::size_t cutEnd = 0;
    AnswerFrom answerFrom = AnswerFrom::Keys;
};

class Transcript {
public:
    // A character written at `column` of `row`. A row other than the open line's opens a new line.
    void write(int row, int column, std::uint8_t character);
    // Characters written from `column` of `row` on, within the row.
    void write(int row, int column, std::string_view characters);
    // The line end: the open line is finished (an empty one when none is open).
    void lineEnd();
    // The cursor placed anew (a clear, a locate, a new viewport): the open line is finished, and
    // what comes next is no part of the text above.
    void cursorPlaced();
    // The answer given to the question on the line just finished.
    void answered(std::string_view answer, AnswerFrom from = AnswerFrom::Keys);
    // What was typed of an answer when a break cut it short, from `column` of `row` (the open line),
    // as the screen shows it.
    void answerCut(int row, int column, std::string_view typed);
    // What is written from now on is the text of the next question: the last one has its reply, or
    // a line of its own (a failure told) was written.
    void questionBegins();

    // The question being asked: the lines of its text, each without the blanks around it, joined by
    // one blank. Its text is what was written since it began, below the last blank line or the last
    // placing of the cursor.
    std::string question() const;

    // The lines finished since the last take, kept until they are taken (for the backend, at each
    // showing of the dialogue).
    std::vector<WrittenLine> takeLines();
    // The same lines, read in place, then forgotten: the room of the list is kept for those to come.
    const std::vector<WrittenLine>& finishedLines() const { return kept_; }
    void forgetFinishedLines() { kept_.clear(); }
    // The line being written, if one is open.
    const std::string* openLine() const { return open_ ? &open_->text : nullptr; }

private:
    struct OpenLine {
        int row;
        std::string text;
        bool partOfQuestion;
        std::size_t cutStart = 0;
        std::size_t cutEnd = 0;
    };
    void finishOpenLine();

    std::optional<OpenLine> open_;
    // The finished lines of the question, each without the blanks around it, joined by one blank: one
    // text whose room stays from question to question.
    std::string questionText_;
    std::vector<WrittenLine> kept_;
};

}  // namespace qzm
