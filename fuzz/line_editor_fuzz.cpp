// The line editor under any keys. The input is a run of questions: two bytes place the question (its
// row in the viewport and the length of its prompt), then come the keys of the answer up to Enter or
// Ctrl+C. Bytes F0-FE are the extended keys; FF makes the next byte a character whatever its value;
// every other byte is the character it is.
//
// The real editor takes the keys, one a wait. A small model holds what they must make of the answer:
// the text before the editing position and the text after it, the mode, and the longest the answer
// has been. At every wait the screen must show that answer as the screen itself would write it from
// the end of the prompt (80 to a row, the viewport scrolled only as far as the answer needs), blanks
// where a longer answer stood, the cursor at the editing position, and every other cell as it was.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "console/console.hpp"
#include "console/line_editor.hpp"
#include "driver/screens.hpp"
#include "fuzz/fuzz_check.hpp"
#include "screen/backend.hpp"
#include "screen/screen.hpp"

namespace {

using namespace qzm;

constexpr int viewportTop = dialogueViewportTop;
constexpr int viewportBottom = dialogueViewportBottom;

constexpr std::array<Key, 15> extendedKeys = {
    extendedKey(KeyKind::Left),     extendedKey(KeyKind::Right),    extendedKey(KeyKind::Up),
    extendedKey(KeyKind::Down),     extendedKey(KeyKind::Home),     extendedKey(KeyKind::End),
    extendedKey(KeyKind::Insert),   extendedKey(KeyKind::Delete),   extendedKey(KeyKind::CtrlLeft),
    extendedKey(KeyKind::CtrlRight), extendedKey(KeyKind::CtrlEnd), extendedKey(KeyKind::PageUp),
    extendedKey(KeyKind::PageDown), Key{KeyKind::Function, 1},      Key{KeyKind::Function, 12},
};

bool endsAnswer(Key key)
{
    return key.kind == KeyKind::Character &&
           (key.code == control::carriageReturn || key.code == control::lineFeed || key.code == control::ctrlC);
}

struct Question {
    int row = viewportTop;
    int promptLength = 0;
    std::vector<Key> keys;  // up to and with the Enter or Ctrl+C that ends it, if the input has one
};

std::vector<Question> questionsOf(std::string_view input)
{
    std::vector<Question> questions;
    std::size_t at = 0;
    while (at + 2 <= input.size()) {
        Question question;
        question.row = viewportTop + static_cast<unsigned char>(input[at]) % (viewportBottom - viewportTop + 1);
        question.promptLength = static_cast<unsigned char>(input[at + 1]) % (screenColumns + 1);
        at += 2;
        while (at < input.size()) {
            const auto byte = static_cast<std::uint8_t>(input[at++]);
            Key key = characterKey(byte);
            if (byte == 0xFF) {
                if (at == input.size()) break;
                key = characterKey(static_cast<std::uint8_t>(input[at++]));
            } else if (byte >= 0xF0) {
                key = extendedKeys[byte - 0xF0];
            }
            question.keys.push_back(key);
            if (endsAnswer(key)) break;
        }
        questions.push_back(std::move(question));
    }
    return questions;
}

bool isWordCharacter(char c)
{
    const auto byte = static_cast<std::uint8_t>(c);
    return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || byte >= 128;
}

bool movesOrErases(Key key)
{
    switch (key.kind) {
    case KeyKind::Character:
        return key.code == control::backspace || key.code == control::rubout || key.code == control::escape;
    case KeyKind::Left: case KeyKind::Right: case KeyKind::Home: case KeyKind::End:
    case KeyKind::CtrlLeft: case KeyKind::CtrlRight: case KeyKind::CtrlEnd: case KeyKind::Delete:
        return true;
    default: return false;
    }
}

// The answer on either side of the editing position. A key that moves or erases ends insert mode.
struct AnswerModel {
    std::string before;
    std::string after;
    bool insert = false;
    std::size_t longest = 0;  // the cells of the longest answer so far belong to the answer

    std::string text() const { return before + after; }
    std::size_t length() const { return before.size() + after.size(); }

    // False when the answer is full: only a character over another one still goes in.
    bool put(char c)
    {
        if (!insert && !after.empty()) {
            after.erase(0, 1);
        } else if (length() == maxAnswerLength) {
            return false;
        }
        before += c;
        return true;
    }
    void stepBack()
    {
        after.insert(0, 1, before.back());
        before.pop_back();
    }
    void stepOn()
    {
        before += after.front();
        after.erase(0, 1);
    }
    void apply(Key key)
    {
        if (movesOrErases(key)) insert = false;
        switch (key.kind) {
        case KeyKind::Character:
            if (key.code == control::backspace || key.code == control::rubout) {
                if (!before.empty()) before.pop_back();
            } else if (key.code == control::escape) {
                before.clear();
                after.clear();
            } else if (key.code == control::tab) {
                const std::size_t tabStop = (before.size() / 8 + 1) * 8;
                while (before.size() < tabStop && put(' ')) {
                }
            } else if (key.code >= 32) {
                put(static_cast<char>(key.code));
            }
            break;
        case KeyKind::Left: if (!before.empty()) stepBack(); break;
        case KeyKind::Right: if (!after.empty()) stepOn(); break;
        case KeyKind::Home: after = before + after; before.clear(); break;
        case KeyKind::End: before += after; after.clear(); break;
        case KeyKind::CtrlLeft:
            while (!before.empty() && !isWordCharacter(before.back())) stepBack();
            while (!before.empty() && isWordCharacter(before.back())) stepBack();
            break;
        case KeyKind::CtrlRight:
            while (!after.empty() && isWordCharacter(after.front())) stepOn();
            while (!after.empty() && !isWordCharacter(after.front())) stepOn();
            break;
        case KeyKind::CtrlEnd: after.clear(); break;
        case KeyKind::Delete: if (!after.empty()) after.erase(0, 1); break;
        case KeyKind::Insert: insert = !insert; break;
        default: break;  // no meaning in an answer
        }
        longest = std::max(longest, length());
    }
};

// Cells compared as bytes: a comparison cell by cell would cost more than the editing it checks.
static_assert(std::has_unique_object_representations_v<Cell>, "a cell's bytes are its value");

bool sameCells(const Screen& a, const Screen& b, int fromRow, int toRow)
{
    if (fromRow > toRow) return true;
    const std::size_t cells = static_cast<std::size_t>(toRow - fromRow + 1) * screenColumns;
    return std::memcmp(&a.at(fromRow, 1), &b.at(fromRow, 1), cells * sizeof(Cell)) == 0;
}

bool sameScreen(const Screen& a, const Screen& b) { return sameCells(a, b, 1, screenRows); }

// Where the cursor stands for the editing position `index`, on the screen of the start: on the
// character there, or just past the end of the answer, in the deferred wrap when that fills a row.
std::pair<int, int> editingPosition(const Screen& start, std::size_t index, bool atEnd)
{
    const int offset = (start.cursorColumn - 1) + static_cast<int>(index);
    if (atEnd && offset > 0 && offset % screenColumns == 0) {
        return {start.cursorRow + offset / screenColumns - 1, screenColumns + 1};
    }
    return {start.cursorRow + offset / screenColumns, offset % screenColumns + 1};
}

// The screen the answer must leave: on the screen of the question's start, the answer and the blanks
// of a longer one written at the end of the prompt; and the rows that writing scrolled the viewport.
struct Shown {
    Screen screen;
    int scrolled = 0;
};

Shown shownAnswer(const Screen& start, const AnswerModel& answer)
{
    Shown shown{start, 0};
    writeText(shown.screen, answer.text() + std::string(answer.longest - answer.length(), ' '));
    // The cursor stands where the end of the text written stood on the screen of the start, as many
    // rows higher as the viewport scrolled.
    shown.scrolled = editingPosition(start, answer.longest, true).first - shown.screen.cursorRow;
    return shown;
}

struct Harness {
    std::string_view input;
    Screen start;  // at the start of the question being answered, its prompt written
    AnswerModel answer;

    void require(bool property, const char* what) const
    {
        if (!property) ::qzm::fuzz::propertyFailed(what, input);
    }

    // At each wait while the answer is typed.
    void checkTyping(const Screen& screen) const
    {
        require(answer.length() <= maxAnswerLength, "the answer holds at most 255 characters");
        const Shown shown = shownAnswer(start, answer);
        require(sameScreen(screen, shown.screen), "the screen shows the answer, and only it");
        const auto [row, column] = editingPosition(start, answer.before.size(), answer.after.empty());
        require(screen.cursorRow == row - shown.scrolled && screen.cursorColumn == column,
                "the cursor stands at the editing position");
        require(screen.cursorRow >= viewportTop && screen.cursorRow <= viewportBottom, "the cursor is in the viewport");
        require(screen.cursorVisible, "the cursor shows while typing");
        require(screen.cursorShape == (answer.insert ? CursorShape::LowerHalf : CursorShape::Underline),
                "the cursor shape tells the mode");
    }

    // After the Enter: the answer given, the cursor at column 1 of the row after it.
    void checkEnded(const Screen& screen, const std::string& given) const
    {
        require(given == answer.text(), "the answer given is the one typed");
        Shown shown = shownAnswer(start, answer);
        const int endRow = editingPosition(start, answer.length(), true).first - shown.scrolled;
        if (endRow == viewportBottom) scrollViewportUp(shown.screen);
        require(sameScreen(screen, shown.screen), "Enter writes nothing");
        require(screen.cursorRow == std::min(endRow + 1, viewportBottom) && screen.cursorColumn == 1,
                "after Enter the cursor is at column 1 of the next row");
        require(!screen.cursorVisible, "the cursor hides after the answer");
    }
};

// The keys of one answer, one at each wait for a key; before each, the screen shown is checked against
// the model, which takes the key as it is given.
class KeyFeeder : public Backend {
public:
    explicit KeyFeeder(Harness& harness) : harness_(harness) {}

    void answer(const std::vector<Key>& keys)
    {
        keys_ = &keys;
        next_ = 0;
    }

    void present(const qzm::Shown& shown) override { shown_ = &shown.screen; }
    void collectArrivedKeys(std::deque<Key>&) override {}
    [[nodiscard]] WaitOutcome waitForKeys(std::deque<Key>& queue, std::optional<Milliseconds>) override
    {
        if (keys_ == nullptr || next_ == keys_->size()) {
            return WaitOutcome::InputEnded;
        }
        harness_.checkTyping(*shown_);
        const Key key = (*keys_)[next_++];
        if (endsAnswer(key)) {
            keys_ = nullptr;  // nothing more to check: the answer is over, or broken
        } else {
            harness_.answer.apply(key);
        }
        queue.push_back(key);
        return WaitOutcome::KeysArrived;
    }

private:
    Harness& harness_;
    const Screen* shown_ = nullptr;
    const std::vector<Key>* keys_ = nullptr;
    std::size_t next_ = 0;
};

// A screen with a different cell everywhere, so that any change shows.
void fillWithPattern(Screen& screen)
{
    for (int row = 1; row <= screenRows; ++row) {
        for (int column = 1; column <= screenColumns; ++column) {
            screen.at(row, column) = Cell{static_cast<std::uint8_t>('A' + (row * 7 + column) % 26),
                                          static_cast<std::uint8_t>(row % 16), static_cast<std::uint8_t>(column % 8),
                                          column % 5 == 0};
        }
    }
    setViewport(screen, viewportTop, viewportBottom);
    setColor(screen, 14, 0);
}

bool sameOutsideViewport(const Screen& a, const Screen& b)
{
    return sameCells(a, b, 1, viewportTop - 1) && sameCells(a, b, viewportBottom + 1, screenRows);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::vector<Question> questions = questionsOf(input);

    Harness harness{input, {}, {}};
    KeyFeeder keys(harness);
    Console typing(keys);
    fillWithPattern(typing.screen);
    const Screen first = typing.screen;

    try {
        for (const Question& question : questions) {
            locate(typing.screen, question.row, 1);
            for (int i = 0; i < question.promptLength; ++i) {
                writeCharacter(typing.screen, 'p');
            }
            harness.start = typing.screen;
            harness.answer = AnswerModel{};
            keys.answer(question.keys);
            const std::string given = typeAnswer(typing);
            harness.checkEnded(typing.screen, given);
            harness.require(sameOutsideViewport(typing.screen, first), "rows outside the viewport never change");
        }
    } catch (const RunEnded&) {
        // a break, or the keys ran out in the middle of an answer
    }
    harness.require(sameOutsideViewport(typing.screen, first), "rows outside the viewport never change");
    return 0;
}
