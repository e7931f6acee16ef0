// Questions: the prompt, the typed answer, and "Redo from start" until the answer can be read.
#include "console/questions.hpp"

#include <algorithm>
#include <string>
#include <string_view>

#include "console/answers.hpp"
#include "console/replies.hpp"

namespace qzm {

namespace {

Reply promptAndAnswer(Console& console, QuestionId id, std::string_view prompt, QuestionMark mark)
{
    writeText(console.output(), prompt);
    if (mark == QuestionMark::Added) {
        writeText(console.output(), "? ");
    }
    return replyToQuestion(console, id);
}

// The row after the answer stays empty; the question is then asked again at column 1. A prepared
// answer is not redone: its notice stands there instead, and the keyboard answers.
void redoFromStart(Console& console, const Reply& reply, NumberStatus status)
{
    // True for a prepared reply or a Misfit, whose notice refuseReply has already written; a typed
    // answer gets the messages below.
    if (refuseReply(console, reply)) {
        return;
    }
    lineEnd(console.output());
    if (status == NumberStatus::Overflow) {
        writeText(console.output(), "Overflow");
        lineEnd(console.output());
    }
    writeText(console.output(), "Redo from start");
    lineEnd(console.output());
    // Called after the messages, as writeNotice does after a notice, so that the next question
    // starts at the repeated prompt.
    console.transcript.questionBegins();
}

// The text that stands before the prompt on its row ("Lengths behind leader at end of race"), without
// the blanks before it; nothing where the prompt begins a row.
std::string textBeforePrompt(const Console& console)
{
    const std::string* open = console.transcript.openLine();
    if (open == nullptr || console.screen.cursorColumn > screenColumns) {
        return "";
    }
    // Looked at in place and copied once: it is made for every question and rarely used.
    const std::string_view before =
        std::string_view(*open).substr(0, std::min(open->size(), std::size_t(console.screen.cursorColumn - 1)));
    const std::size_t first = before.find_first_not_of(' ');
    return first == std::string_view::npos ? "" : std::string(before.substr(first));
}

// Asks until `read` accepts the answer (a Misfit is refused unread). Asked again, at column 1, the
// question is recorded as its row first showed it, with the text that stood before its prompt.
template <typename Read>
void askUntilRead(Console& console, QuestionId id, std::string_view prompt, QuestionMark mark, Read read)
{
    const std::string before = textBeforePrompt(console);
    for (bool again = false;; again = true) {
        Reply reply = promptAndAnswer(console, id, prompt, mark);
        if (again && !reply.question.empty()) {
            reply.question = before + reply.question;
        }
        const NumberStatus status = reply.from == Reply::From::Misfit ? NumberStatus::Refused : read(reply.text);
        if (status == NumberStatus::Accepted) {
            acceptReply(console, reply);
            return;
        }
        redoFromStart(console, reply, status);
    }
}

}  // namespace

std::string askText(Console& console, QuestionId id, std::string_view prompt, QuestionMark mark)
{
    std::string text;
    askUntilRead(console, id, prompt, mark, [&](std::string_view line) {
        std::optional<std::string> answer = readTextAnswer(line);
        text = answer.value_or("");
        return answer ? NumberStatus::Accepted : NumberStatus::Refused;
    });
    return text;
}

std::int16_t askInteger(Console& console, QuestionId id, std::string_view prompt)
{
    std::int16_t value = 0;
    askUntilRead(console, id, prompt, QuestionMark::Added, [&](std::string_view line) {
        const IntegerAnswer answer = readIntegerAnswer(line);
        value = answer.value;
        return answer.status;
    });
    return value;
}

float askSingle(Console& console, QuestionId id, std::string_view prompt)
{
    float value = 0;
    askUntilRead(console, id, prompt, QuestionMark::Added, [&](std::string_view line) {
        const SingleAnswer answer = readSingleAnswer(line);
        value = answer.value;
        return answer.status;
    });
    return value;
}

YesNoAnswer askYesNo(Console& console, QuestionId id, std::string_view prompt, char testedLetter)
{
    return yesNoAnswer(askText(console, id, prompt, QuestionMark::Added), testedLetter);
}

YesNoAnswer yesNoAnswer(std::string_view answer, char testedLetter)
{
    const std::string capital = toCapitals(std::string_view(&testedLetter, 1));
    const bool testedLetterAlone = answer.size() == 1 && toCapitals(answer) == capital;
    const bool testsYes = capital == "Y";
    // At 'N', "n" gives true against false, so No; an empty answer gives false against false, so
    // Yes. At 'Y', "yes" is three characters long and gives No.
    return testedLetterAlone == testsYes ? YesNoAnswer::Yes : YesNoAnswer::No;
}

std::string toCapitals(std::string_view text)
{
    std::string capitals(text);
    for (char& c : capitals) {
        // Only a to z change; digits, signs and bytes above 127 stay as they are.
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return capitals;
}

}  // namespace qzm
