// Questions: the prompt, the typed answer, and "Redo from start" until the answer can be read.
#include "console/questions.hpp"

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
    console.transcript.questionBegins();
}

// Asks until `read` accepts the answer (a Misfit is refused unread).
template <typename Read>
void askUntilRead(Console& console, QuestionId id, std::string_view prompt, QuestionMark mark, Read read)
{
    for (;;) {
        const Reply reply = promptAndAnswer(console, id, prompt, mark);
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
    return testedLetterAlone == testsYes ? YesNoAnswer::Yes : YesNoAnswer::No;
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
