#include "screen/transcript.hpp"

#include <algorithm>
#include <utility>

#include "screen/screen.hpp"

namespace qzm {

namespace {

std::string_view trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

void Transcript::write(int row, int column, std::uint8_t character)
{
    const char written = static_cast<char>(character);
    write(row, column, std::string_view(&written, 1));
}

void Transcript::write(int row, int column, std::string_view characters)
{
    if (open_ && open_->row != row) {
        finishOpenLine();
    }
    if (!open_) {
        open_ = OpenLine{row, "", true};
        open_->text.reserve(screenColumns);  // the row's width at once, not grown step by step
    }
    std::string& text = open_->text;
    const auto at = static_cast<std::size_t>(column - 1);
    if (at >= text.size()) {
        // Past the end, as most writes are: the blanks passed over and the characters appended,
        // not blanks first and the characters copied over them.
        text.append(at - text.size(), ' ');
        text.append(characters);
        return;
    }
    if (text.size() < at + characters.size()) {
        text.resize(at + characters.size(), ' ');
    }
    characters.copy(text.data() + at, characters.size());
}

void Transcript::lineEnd()
{
    if (!open_) {
        open_ = OpenLine{0, "", true};
    }
    finishOpenLine();
}

void Transcript::cursorPlaced()
{
    if (open_) {
        finishOpenLine();
    }
    questionText_.clear();
}

void Transcript::answered(std::string_view answer, AnswerFrom from)
{
    if (!kept_.empty()) {
        kept_.back().answer = std::string(answer);
        kept_.back().answerFrom = from;
    }
}

void Transcript::answerCut(int row, int column, std::string_view typed)
{
    const std::size_t start = static_cast<std::size_t>(column - 1);
    if (!typed.empty() && column <= screenColumns) {
        write(row, column, typed.substr(0, static_cast<std::size_t>(screenColumns - column + 1)));
    }
    if (open_ && open_->row == row) {
        open_->cutStart = start;
        open_->cutEnd = std::min(open_->text.size(), start + typed.size());
    }
}

void Transcript::questionBegins()
{
    questionText_.clear();
    if (open_) {
        open_->partOfQuestion = false;
    }
}

std::string Transcript::question() const
{
    std::string question = questionText_;
    if (open_ && open_->partOfQuestion) {
        if (const std::string_view text = trimmed(open_->text); !text.empty()) {
            question += question.empty() ? "" : " ";
            question += text;
        }
    }
    return question;
}

std::vector<WrittenLine> Transcript::takeLines()
{
    return std::exchange(kept_, {});
}

void Transcript::finishOpenLine()
{
    OpenLine& line = *open_;
    const std::string_view text = trimmed(line.text);
    if (text.empty()) {
        questionText_.clear();  // a blank line stands between a question and what came before it
    } else if (line.partOfQuestion) {
        if (!questionText_.empty()) {
            questionText_ += ' ';
        }
        questionText_ += text;
    }
    // The text moved once, straight from the open line into the list.
    kept_.push_back(WrittenLine{std::move(line.text), std::nullopt, line.cutStart, line.cutEnd});
    open_.reset();
}

}  // namespace qzm
