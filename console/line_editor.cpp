// The answer is a line of at most 255 characters laid out from the end of the prompt onwards, 80 to
// a row; every change redraws it, and the screen cursor follows the editing position.
#include "console/line_editor.hpp"

#include <algorithm>
#include <string_view>

#include "console/typed_keys.hpp"

namespace qzm {

namespace {

bool isWordCharacter(std::uint8_t c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 128;
}

struct RowAndColumn {
    int row;
    int column;
};

class AnswerLine {
public:
    explicit AnswerLine(Screen& screen)
        : screen_(screen), startRow_(screen.cursorRow), startOffset_(screen.cursorColumn - 1),
          scrolls_(screen.cursorRow >= screen.viewportTop && screen.cursorRow <= screen.viewportBottom)
    {
        screen_.cursorVisible = true;
        showMode();
        placeCursor();
    }

    const std::string& text() const { return text_; }

    // False when the answer is full and the character is ignored.
    bool type(std::uint8_t character)
    {
        if (cursor_ < text_.size() && !insert_) {
            text_[cursor_] = static_cast<char>(character);
        } else if (text_.size() < maxAnswerLength) {
            text_.insert(cursor_, 1, static_cast<char>(character));
        } else {
            return false;
        }
        ++cursor_;
        redraw();
        return true;
    }

    // As type() for each character of an answer shown whole, on the line as it begins (nothing typed,
    // the cursor at its end): appended at once, and the line drawn once.
    void typeAll(std::string_view characters)
    {
        const std::size_t taken = std::min(characters.size(), maxAnswerLength - text_.size());
        text_.append(characters.substr(0, taken));
        cursor_ += taken;
        if (!characters.empty()) {
            redraw();
        }
    }

    // Blanks up to the next multiple of 8 characters of the answer.
    void tab()
    {
        const std::size_t target = (cursor_ / 8 + 1) * 8;
        while (cursor_ < target && type(' ')) {
        }
    }

    void toggleInsert()
    {
        insert_ = !insert_;
        showMode();
    }

    void backspace()
    {
        overtype();
        if (cursor_ > 0) {
            text_.erase(--cursor_, 1);
        }
        redraw();
    }

    void deleteAtCursor()
    {
        overtype();
        if (cursor_ < text_.size()) {
            text_.erase(cursor_, 1);
        }
        redraw();
    }

    void eraseToEnd()
    {
        overtype();
        text_.erase(cursor_);
        redraw();
    }

    void eraseAll()
    {
        overtype();
        text_.clear();
        cursor_ = 0;
        redraw();
    }

    void moveTo(std::size_t position)
    {
        overtype();
        cursor_ = std::min(position, text_.size());
        placeCursor();
    }

    std::size_t cursor() const { return cursor_; }

    std::size_t previousWordStart() const
    {
        std::size_t at = cursor_;
        while (at > 0 && !isWordCharacter(byteAt(at - 1))) {
            --at;
        }
        while (at > 0 && isWordCharacter(byteAt(at - 1))) {
            --at;
        }
        return at;
    }

    std::size_t nextWordStart() const
    {
        std::size_t at = cursor_;
        while (at < text_.size() && isWordCharacter(byteAt(at))) {
            ++at;
        }
        while (at < text_.size() && !isWordCharacter(byteAt(at))) {
            ++at;
        }
        return at;
    }

    // What was typed so far, told to the transcript where the screen shows it.
    void tellCut(Transcript& transcript) const
    {
        const RowAndColumn start = positionOf(0, false);
        transcript.answerCut(start.row, start.column, text_);
    }

    // The screen cursor just past the answer, as if it had been written there.
    void leaveCursorAtEnd()
    {
        screen_.cursorVisible = false;
        screen_.cursorShape = CursorShape::Underline;
        const RowAndColumn end = positionOf(text_.size(), true);
        screen_.cursorRow = std::clamp(end.row, 1, screenRows);
        screen_.cursorColumn = end.column;
    }

private:
    std::uint8_t byteAt(std::size_t index) const { return static_cast<std::uint8_t>(text_[index]); }

    void overtype()
    {
        insert_ = false;
        showMode();
    }

    void showMode() { screen_.cursorShape = insert_ ? CursorShape::LowerHalf : CursorShape::Underline; }

    // Where character `index` of the answer stands; just past the end, a full row leaves the cursor
    // in the deferred wrap of that row rather than on the next one.
    RowAndColumn positionOf(std::size_t index, bool pastEnd) const
    {
        const int offset = startOffset_ + static_cast<int>(index);
        if (pastEnd && offset > 0 && offset % screenColumns == 0) {
            return {startRow_ + offset / screenColumns - 1, screenColumns + 1};
        }
        return {startRow_ + offset / screenColumns, offset % screenColumns + 1};
    }

    // Scrolls the viewport until `row` is on it, when the answer is typed inside the viewport.
    int bringOnScreen(int row)
    {
        while (scrolls_ && row > screen_.viewportBottom) {
            scrollViewportUp(screen_);
            --startRow_;
            --row;
        }
        return row;
    }

    void redraw()
    {
        shownLength_ = std::max(shownLength_, text_.size());
        // A row's run of the answer at a time: the row is brought on screen and written once for it.
        for (std::size_t i = 0; i < shownLength_;) {
            const RowAndColumn at = positionOf(i, false);
            const int row = bringOnScreen(at.row);
            const std::size_t end = std::min(shownLength_, i + static_cast<std::size_t>(screenColumns - at.column + 1));
            const bool offScreen = row > screenRows || (scrolls_ && row < screen_.viewportTop);
            if (offScreen) {
                i = end;
                continue;
            }
            Cell* cell = screen_.rowToWrite(row) + (at.column - 1);
            Cell written = cellInCurrentColour(screen_, ' ');
            for (; i < end; ++i) {
                written.character = i < text_.size() ? byteAt(i) : ' ';
                *cell++ = written;
            }
        }
        placeCursor();
    }

    void placeCursor()
    {
        RowAndColumn at = positionOf(cursor_, cursor_ == text_.size());
        at.row = bringOnScreen(at.row);
        screen_.cursorRow = std::clamp(at.row, 1, screenRows);
        screen_.cursorColumn = at.column;
    }

    Screen& screen_;
    int startRow_;
    int startOffset_;  // 80 when the prompt filled its row: the answer begins on the next one
    bool scrolls_;
    std::string text_;
    std::size_t cursor_ = 0;
    std::size_t shownLength_ = 0;
    bool insert_ = false;
};

[[noreturn]] void breakRun(Console& console, AnswerLine& line)
{
    discardTypedAhead(console);
    line.tellCut(console.transcript);
    line.leaveCursorAtEnd();
    writeText(console.output(), "*Break*");
    lineEnd(console.output());
    writeText(console.output(), "Hit any key to return to system");
    try {
        takeKey(console);
    } catch (const RunEnded&) {
        // no key can come: the run ends all the same, as a break
    }
    throw RunEnded{1, ""};
}

// True when the key ends the answer.
bool edit(Console& console, AnswerLine& line, Key key)
{
    switch (key.kind) {
    case KeyKind::Character:
        switch (key.code) {
        case control::carriageReturn:
        case control::lineFeed:
            return true;
        case control::ctrlC:
            breakRun(console, line);
        case control::backspace:
        case control::rubout:
            line.backspace();
            break;
        case control::tab:
            line.tab();
            break;
        case control::escape:
            line.eraseAll();
            break;
        default:
            if (key.code >= 32) {
                line.type(key.code);
            }  // other control characters have no effect
        }
        break;
    case KeyKind::Break:
        breakRun(console, line);
    case KeyKind::Left:
        line.moveTo(line.cursor() == 0 ? 0 : line.cursor() - 1);
        break;
    case KeyKind::Right:
        line.moveTo(line.cursor() + 1);
        break;
    case KeyKind::CtrlLeft:
        line.moveTo(line.previousWordStart());
        break;
    case KeyKind::CtrlRight:
        line.moveTo(line.nextWordStart());
        break;
    case KeyKind::Home:
        line.moveTo(0);
        break;
    case KeyKind::End:
        line.moveTo(line.text().size());
        break;
    case KeyKind::CtrlEnd:
        line.eraseToEnd();
        break;
    case KeyKind::Delete:
        line.deleteAtCursor();
        break;
    case KeyKind::Insert:
        line.toggleInsert();
        break;
    case KeyKind::Up:
    case KeyKind::Down:
    case KeyKind::PageUp:
    case KeyKind::PageDown:
    case KeyKind::Function:
        break;  // no meaning in an answer
    }
    return false;
}

}  // namespace

std::string typeAnswer(Console& console)
{
    AnswerLine line(console.screen);
    while (!edit(console, line, takeKey(console))) {
    }
    line.leaveCursorAtEnd();
    lineEnd(console.output());
    return line.text();
}

void showAnswer(Console& console, std::string_view answer)
{
    AnswerLine line(console.screen);
    line.typeAll(answer);
    line.leaveCursorAtEnd();
    lineEnd(console.output());
}

}  // namespace qzm
