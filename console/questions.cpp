// Questions: the prompt, the typed answer, and "Redo from start" until the answer can be read.
#include "console/questions.hpp"

#include "console/answers.hpp"
#include "console/keyboard.hpp"
#include "console/line_editor.hpp"

namespace qzm {

namespace {

// Written at the cursor without the fit rule, as prompts and messages of the questions are.
void writeAtCursor(Screen& screen, std::string_view text)
{
    for (char c : text) {
        writeCharacter(screen, static_cast<std::uint8_t>(c));
    }
}

std::string promptAndAnswer(Console& console, std::string_view prompt, QuestionMark mark)
{
    writeAtCursor(console.screen, prompt);
    if (mark == QuestionMark::Added) {
        writeAtCursor(console.screen, "? ");
    }
    return typeAnswer(console);
}

// The row after the answer stays empty; the question is then asked again at column 1.
void redoFromStart(Console& console, NumberStatus status)
{
    lineEnd(console.screen);
    if (status == NumberStatus::Overflow) {
        writeAtCursor(console.screen, "Overflow");
        lineEnd(console.screen);
    }
    writeAtCursor(console.screen, "Redo from start");
    lineEnd(console.screen);
}

}  // namespace

std::string askText(Console& console, std::string_view prompt, QuestionMark mark)
{
    for (;;) {
        if (std::optional<std::string> text = readTextAnswer(promptAndAnswer(console, prompt, mark))) {
            return *text;
        }
        redoFromStart(console, NumberStatus::Refused);
    }
}

std::int16_t askInteger(Console& console, std::string_view prompt)
{
    for (;;) {
        const IntegerAnswer answer = readIntegerAnswer(promptAndAnswer(console, prompt, QuestionMark::Added));
        if (answer.status == NumberStatus::Accepted) {
            return answer.value;
        }
        redoFromStart(console, answer.status);
    }
}

float askSingle(Console& console, std::string_view prompt)
{
    for (;;) {
        const SingleAnswer answer = readSingleAnswer(promptAndAnswer(console, prompt, QuestionMark::Added));
        if (answer.status == NumberStatus::Accepted) {
            return answer.value;
        }
        redoFromStart(console, answer.status);
    }
}

bool askYesNo(Console& console, std::string_view prompt, char testedLetter)
{
    return yesNoAnswer(askText(console, prompt, QuestionMark::Added), testedLetter) == YesNoAnswer::TestedLetter;
}

YesNoAnswer yesNoAnswer(std::string_view answer, char testedLetter)
{
    const std::string capital = toCapitals(std::string_view(&testedLetter, 1));
    return answer.size() == 1 && toCapitals(answer) == capital ? YesNoAnswer::TestedLetter : YesNoAnswer::OtherAnswer;
}

std::string toCapitals(std::string_view text)
{
    std::string capitals(text);
    for (char& c : capitals) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return capitals;
}

}  // namespace qzm
