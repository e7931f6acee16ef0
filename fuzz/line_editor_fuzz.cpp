// The line editor under any keys, through the headless backend. The input is a run of questions:
// two bytes place the question (its row in the viewport and the length of its prompt), then come
// the keys of the answer up to Enter or Ctrl+C. Bytes F0-FE are the extended keys; FF makes the next
// byte a character whatever its value; every other byte is the character it is.
//
// After every key the screen must be what the editing keys make of the answer: the answer (never
// more than 255 characters) laid out from the end of the prompt, the cursor inside it, the viewport
// scrolled only as far as the answer needs, and every row outside the viewport as it was.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.hpp"
#include "testing/headless.hpp"
#include "console/line_editor.hpp"
#include "console/screen.hpp"
#include "fuzz/fuzz_check.hpp"

namespace {

using namespace qzm;

constexpr int viewportTop = 5;
constexpr int viewportBottom = 19;

constexpr std::array<KeyKind, 15> extendedKeys = {
    KeyKind::Left,     KeyKind::Right,    KeyKind::Up,       KeyKind::Down,      KeyKind::Home,
    KeyKind::End,      KeyKind::Insert,   KeyKind::Delete,   KeyKind::CtrlLeft,  KeyKind::CtrlRight,
    KeyKind::CtrlEnd,  KeyKind::PageUp,   KeyKind::PageDown, KeyKind::Function,  KeyKind::Function,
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
                const std::size_t index = byte - 0xF0;
                key = Key{extendedKeys[index], static_cast<std::uint8_t>(extendedKeys[index] == KeyKind::Function
                                                                             ? (index == 13 ? 1 : 12) : 0)};
            }
            question.keys.push_back(key);
            if (endsAnswer(key)) break;
        }
        questions.push_back(std::move(question));
    }
    return questions;
}

bool isWordCharacter(std::uint8_t c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 128;
}

// What the editing keys do to the answer, from their table; and where the answer stands.
struct AnswerModel {
    std::string text;
    std::size_t cursor = 0;
    bool insert = false;
    std::size_t shown = 0;  // the longest the answer has been: its cells are the answer's
    int startRow = 0;       // as the screen was when the question began
    int startOffset = 0;    // the prompt's length: 80 when it filled its row
    int scrolled = 0;       // rows the viewport has scrolled since

    void type(std::uint8_t c)
    {
        if (cursor < text.size() && !insert) {
            text[cursor] = static_cast<char>(c);
        } else if (text.size() < maxAnswerLength) {
            text.insert(cursor, 1, static_cast<char>(c));
        } else {
            return;
        }
        ++cursor;
        shown = std::max(shown, text.size());
    }
    void moveTo(std::size_t position)
    {
        insert = false;
        cursor = std::min(position, text.size());
    }
    void apply(Key key)
    {
        const auto byteAt = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
        switch (key.kind) {
        case KeyKind::Character:
            if (key.code == control::backspace || key.code == control::rubout) {
                insert = false;
                if (cursor > 0) text.erase(--cursor, 1);
            } else if (key.code == control::tab) {
                const std::size_t target = (cursor / 8 + 1) * 8;
                while (cursor < target) {
                    const std::size_t before = cursor;
                    type(' ');
                    if (cursor == before) break;
                }
            } else if (key.code == control::escape) {
                insert = false;
                text.clear();
                cursor = 0;
            } else if (key.code >= 32) {
                type(key.code);
            }
            break;
        case KeyKind::Left: moveTo(cursor == 0 ? 0 : cursor - 1); break;
        case KeyKind::Right: moveTo(cursor + 1); break;
        case KeyKind::Home: moveTo(0); break;
        case KeyKind::End: moveTo(text.size()); break;
        case KeyKind::CtrlLeft: {
            std::size_t at = cursor;
            while (at > 0 && !isWordCharacter(byteAt(at - 1))) --at;
            while (at > 0 && isWordCharacter(byteAt(at - 1))) --at;
            moveTo(at);
            break;
        }
        case KeyKind::CtrlRight: {
            std::size_t at = cursor;
            while (at < text.size() && isWordCharacter(byteAt(at))) ++at;
            while (at < text.size() && !isWordCharacter(byteAt(at))) ++at;
            moveTo(at);
            break;
        }
        case KeyKind::CtrlEnd: insert = false; text.erase(cursor); break;
        case KeyKind::Delete:
            insert = false;
            if (cursor < text.size()) text.erase(cursor, 1);
            break;
        case KeyKind::Insert: insert = !insert; break;
        default: break;  // no meaning in an answer
        }
        scrolled = std::max(scrolled, lowestRowNeeded() - viewportBottom);
    }

    // The row and column of character `index`, counted on the screen as it was at the start; just
    // past the end, a full row keeps the cursor in its deferred wrap.
    std::pair<int, int> positionOf(std::size_t index, bool pastEnd) const
    {
        const int offset = startOffset + static_cast<int>(index);
        if (pastEnd && offset > 0 && offset % screenColumns == 0) {
            return {startRow + offset / screenColumns - 1, screenColumns + 1};
        }
        return {startRow + offset / screenColumns, offset % screenColumns + 1};
    }
    std::pair<int, int> cursorPosition() const { return positionOf(cursor, cursor == text.size()); }
    int lowestRowNeeded() const
    {
        const int cursorRow = cursorPosition().first;
        return shown == 0 ? cursorRow : std::max(cursorRow, positionOf(shown - 1, false).first);
    }
};

// The screen as the answer should have left it: the screen of the start with its viewport moved up
// by `scrolled` rows, the answer's cells over it.
Screen expectedScreen(const Screen& start, const AnswerModel& answer, int scrolled)
{
    Screen expected = start;
    for (int row = viewportTop; row <= viewportBottom; ++row) {
        for (int column = 1; column <= screenColumns; ++column) {
            expected.at(row, column) = row + scrolled <= viewportBottom ? start.at(row + scrolled, column)
                                                                        : cellInCurrentColour(start, ' ');
        }
    }
    for (std::size_t i = 0; i < answer.shown; ++i) {
        const auto [row, column] = answer.positionOf(i, false);
        if (row - scrolled >= viewportTop) {
            expected.at(row - scrolled, column) =
                cellInCurrentColour(start, i < answer.text.size() ? static_cast<std::uint8_t>(answer.text[i]) : ' ');
        }
    }
    return expected;
}

struct Harness {
    std::string_view input;
    Screen start;  // at the start of the question being answered, its prompt written
    AnswerModel answer;

    void require(bool property, const char* what) const
    {
        if (!property) ::qzm::fuzz::propertyFailed(what, input);
    }
    void requireCells(const Screen& actual, const Screen& expected, const char* what) const
    {
        // Cells are four bytes without padding; memcmp keeps the check cheap beside the editing.
        static_assert(sizeof(Cell) == 4);
        require(std::memcmp(actual.cells.data(), expected.cells.data(), sizeof(actual.cells)) == 0, what);
    }

    // After each key that does not end the answer.
    void checkTyping(const Screen& screen) const
    {
        require(answer.text.size() <= maxAnswerLength, "the answer holds at most 255 characters");
        requireCells(screen, expectedScreen(start, answer, answer.scrolled),
                     "the screen shows the answer, and only it");
        const auto [row, column] = answer.cursorPosition();
        require(screen.cursorRow == row - answer.scrolled && screen.cursorColumn == column,
                "the cursor stands at the editing position");
        require(screen.cursorRow >= viewportTop && screen.cursorRow <= viewportBottom, "the cursor is in the viewport");
        require(screen.cursorVisible, "the cursor shows while typing");
        require(screen.cursorShape == (answer.insert ? CursorShape::LowerHalf : CursorShape::Underline),
                "the cursor shape tells the mode");
    }

    // After the Enter: the answer given, the cursor at column 1 of the row after it.
    void checkEnded(const Screen& screen, const std::string& given) const
    {
        require(given == answer.text, "the answer given is the one typed");
        const int endRow = answer.positionOf(answer.text.size(), true).first - answer.scrolled;
        const int scrolled = answer.scrolled + (endRow == viewportBottom ? 1 : 0);
        requireCells(screen, expectedScreen(start, answer, scrolled), "Enter writes nothing");
        require(screen.cursorRow == std::min(endRow + 1, viewportBottom) && screen.cursorColumn == 1,
                "after Enter the cursor is at column 1 of the next row");
        require(!screen.cursorVisible, "the cursor hides after the answer");
    }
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
    for (int row = 1; row <= screenRows; ++row) {
        if (row >= viewportTop && row <= viewportBottom) continue;
        for (int column = 1; column <= screenColumns; ++column) {
            if (!(a.at(row, column) == b.at(row, column))) return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::vector<Question> questions = questionsOf(input);

    HeadlessBackend keys;
    Console console(keys);
    fillWithPattern(console.screen);
    const Screen first = console.screen;
    Harness harness{input, {}, {}};

    for (const Question& question : questions) {
        keys.whenWaiting([&harness](const Screen& screen) { harness.checkTyping(screen); });
        for (const Key& key : question.keys) {
            const std::string markup = keyMarkup(key);
            harness.require(parseKeys(markup) == std::vector<Key>{key}, "the key markup gives the key back");
            keys.type(markup);
            if (!endsAnswer(key)) {
                keys.whenWaiting([&harness, key](const Screen& screen) {
                    harness.answer.apply(key);
                    harness.checkTyping(screen);
                });
            }
        }
        if (!question.keys.empty() && question.keys.back() == characterKey(control::ctrlC)) {
            break;  // the run ends with the break
        }
    }

    try {
        for (const Question& question : questions) {
            locate(console.screen, question.row, 1);
            for (int i = 0; i < question.promptLength; ++i) {
                writeCharacter(console.screen, 'p');
            }
            harness.start = console.screen;
            harness.answer = AnswerModel{};
            harness.answer.startRow = question.row;
            harness.answer.startOffset = question.promptLength;
            const std::string given = typeAnswer(console);
            harness.checkEnded(console.screen, given);
            harness.require(sameOutsideViewport(console.screen, first), "rows outside the viewport never change");
        }
    } catch (const RunEnded&) {
        // a break, or the keys ran out in the middle of an answer
    }
    harness.require(sameOutsideViewport(console.screen, first), "rows outside the viewport never change");
    return 0;
}
