#include "console/replies.hpp"

#include <algorithm>
#include <vector>

#include "console/line_editor.hpp"
#include "console/presenting.hpp"
#include "console/typed_keys.hpp"

namespace qzm {

namespace {

enum class NoticeEnd { LineEnd, CursorAfter };

void writeNotice(Console& console, std::string_view notice, NoticeEnd end = NoticeEnd::LineEnd)
{
    writeText(console.output(), notice);
    if (end == NoticeEnd::LineEnd) {
        lineEnd(console.output());
    }
    console.transcript.questionBegins();
}

bool recording(const Console& console)
{
    return console.answerSource != nullptr && console.answerSource->recording();
}

Given given(const Reply& reply)
{
    return reply.from == Reply::From::Prepared ? Given::Prepared : Given::Typed;
}

void record(Console& console, Awaited awaited, const Reply& reply)
{
    if (!recording(console)) {
        return;
    }
    if (std::optional<std::string> notice =
            console.answerSource->taken(awaited, reply.asked, given(reply), reply.question, console.place,
                                        reply.text)) {
        if (console.screen.cursorColumn > 1) {
            lineEnd(console.output());
        }
        writeNotice(console, *notice);
    }
}

// Ctrl+C pressed while a replay goes by breaks it at its next question, as if typed there.
bool breakPressed(Console& console)
{
    console.backend.collectArrivedKeys(console.typedAhead);
    return std::find_if(console.typedAhead.begin(), console.typedAhead.end(), isCtrlC) != console.typedAhead.end();
}

// True when no key waits and none can come: the keyboard's input has ended. Waits for a key
// otherwise, which stays for the line editor.
bool inputEnded(Console& console)
{
    console.backend.collectArrivedKeys(console.typedAhead);
    if (!console.typedAhead.empty()) {
        return false;
    }
    console.screen.cursorVisible = true;  // as the line editor shows it
    present(console);
    return console.backend.waitForKeys(console.typedAhead, std::nullopt) == WaitOutcome::InputEnded;
}

// The notice under the question's row, then that row again, the cursor where it was.
void noticeAndQuestionAgain(Console& console, std::string_view notice)
{
    std::string row;
    for (int column = 1; column < console.screen.cursorColumn && column <= screenColumns; ++column) {
        row += static_cast<char>(console.screen.at(console.screen.cursorRow, column).character);
    }
    lineEnd(console.output());
    writeNotice(console, notice);
    writeText(console.output(), row);
}

void showPrepared(Console& console, Reply& reply, const std::string& text)
{
    reply.from = Reply::From::Prepared;
    reply.text = text;
    showAnswer(console, reply.text);
    console.transcript.answered(reply.text, AnswerFrom::Prepared);
    present(console);
}

}  // namespace

Reply replyToQuestion(Console& console, QuestionId id)
{
    Reply reply;
    reply.asked = {id, console.questionPlace};
    if (recording(console)) {
        reply.question = console.transcript.question();
    }
    const bool broken = replaying(console) && breakPressed(console);
    const PreparedReply prepared =
        console.answerSource != nullptr && !broken ? console.answerSource->next(Awaited::Answer, reply.asked)
                                                   : PreparedReply{};
    switch (prepared.kind) {
    case PreparedReply::Kind::None:
        reply.text = typeAnswer(console);
        console.transcript.answered(reply.text);
        break;
    case PreparedReply::Kind::Reply:
        showPrepared(console, reply, prepared.text);
        break;
    case PreparedReply::Kind::Misfit:
        reply.from = Reply::From::Misfit;
        reply.text = prepared.text;
        lineEnd(console.output());
        break;
    case PreparedReply::Kind::NoticeFirst:
        noticeAndQuestionAgain(console, prepared.text);
        reply.text = typeAnswer(console);
        console.transcript.answered(reply.text);
        break;
    case PreparedReply::Kind::UnlessEnded:
        if (inputEnded(console)) {
            showPrepared(console, reply, prepared.text);
        } else {
            reply.text = typeAnswer(console);
            console.transcript.answered(reply.text);
        }
        break;
    }
    console.transcript.questionBegins();
    return reply;
}

void acceptReply(Console& console, const Reply& reply)
{
    record(console, Awaited::Answer, reply);
}

bool refuseReply(Console& console, const Reply& reply)
{
    if (reply.from == Reply::From::Keyboard) {
        return false;
    }
    const std::string notice = reply.from == Reply::From::Misfit ? reply.text : console.answerSource->refused();
    lineEnd(console.output());
    writeNotice(console, notice);
    return true;
}

void replyToKeyWait(Console& console, QuestionId id)
{
    Reply reply;
    reply.asked = {id, console.questionPlace};
    if (recording(console)) {
        reply.question = console.transcript.question();
    }
    const PreparedReply prepared =
        console.answerSource != nullptr ? console.answerSource->next(Awaited::Key, reply.asked) : PreparedReply{};
    switch (prepared.kind) {
    case PreparedReply::Kind::None:
    case PreparedReply::Kind::UnlessEnded:  // for questions only: a key wait takes its key
    case PreparedReply::Kind::NoticeFirst:
        endKeyWait(console);
        break;
    case PreparedReply::Kind::Reply:
        reply.from = Reply::From::Prepared;
        present(console);
        break;
    case PreparedReply::Kind::Misfit:
        if (console.screen.cursorColumn > 1) {
            // A key wait that leaves its line open (the title's) keeps the cursor after the notice:
            // a line end on the last row would scroll the screen.
            lineEnd(console.output());
            writeNotice(console, prepared.text, NoticeEnd::CursorAfter);
        } else {
            writeNotice(console, prepared.text);
        }
        endKeyWait(console);
        break;
    }
    console.transcript.questionBegins();
    record(console, Awaited::Key, reply);
}

bool replaying(const Console& console)
{
    return console.answerSource != nullptr && console.answerSource->replaying();
}

}  // namespace qzm
