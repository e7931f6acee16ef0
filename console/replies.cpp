#include "console/replies.hpp"

#include <algorithm>
#include <vector>

#include "console/line_editor.hpp"
#include "console/typed_keys.hpp"

namespace qzm {

namespace {

std::string rowBytes(const Screen& screen, int row, int endColumn)
{
    std::string bytes;
    for (int column = 1; column < endColumn && column <= screenColumns; ++column) {
        bytes += static_cast<char>(screen.at(row, column).character);
    }
    return bytes;
}

std::string trimmed(std::string_view text)
{
    const std::string_view blanks(" \0", 2);
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return "";
    }
    return std::string(text.substr(first, text.find_last_not_of(blanks) - first + 1));
}

// The last row written before the cursor: the cursor's own unless it stands at column 1.
int lastWrittenRow(const Screen& screen)
{
    return screen.cursorColumn > 1 ? screen.cursorRow : std::max(screen.cursorRow - 1, 1);
}

// The question on the screen: the rows above the cursor up to a blank row, the viewport's top or
// the row where the last reply ended, and the cursor's row up to the cursor; each trimmed, joined
// by one blank.
std::string questionOnScreen(const Screen& screen, std::string_view lastReplyRow)
{
    std::vector<std::string> rows;
    const std::string atCursor = trimmed(rowBytes(screen, screen.cursorRow, screen.cursorColumn));
    if (!atCursor.empty()) {
        rows.push_back(atCursor);
    }
    for (int row = screen.cursorRow - 1; row >= screen.viewportTop; --row) {
        std::string text = trimmed(rowBytes(screen, row, screenColumns + 1));
        if (text.empty() || text == lastReplyRow) {
            break;
        }
        rows.push_back(std::move(text));
    }
    std::string question;
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        question += (question.empty() ? "" : " ") + *row;
    }
    return question;
}

enum class NoticeEnd { LineEnd, CursorAfter };

void writeNotice(Console& console, std::string_view notice, NoticeEnd end = NoticeEnd::LineEnd)
{
    writeText(console.screen, notice);
    if (end == NoticeEnd::LineEnd) {
        lineEnd(console.screen);
    }
    markReplyEnd(console);
}

// Reading a question off the screen costs more than the rest of a reply from a pipe: it is done
// only for a record.
bool recording(const Console& console)
{
    return console.answerSource != nullptr && console.answerSource->recording();
}

void record(Console& console, Awaited awaited, const Reply& reply)
{
    if (!recording(console)) {
        return;
    }
    if (std::optional<std::string> notice =
            console.answerSource->taken(awaited, reply.question, console.place, reply.text)) {
        if (console.screen.cursorColumn > 1) {
            lineEnd(console.screen);
        }
        writeNotice(console, *notice);
    }
}

// Ctrl+C pressed while a replay goes by breaks it at its next question, as if typed there.
bool breakPressed(Console& console)
{
    console.backend.collectArrivedKeys(console.typedAhead);
    return std::find(console.typedAhead.begin(), console.typedAhead.end(), characterKey(control::ctrlC)) !=
           console.typedAhead.end();
}

}  // namespace

Reply replyToQuestion(Console& console)
{
    Reply reply;
    if (recording(console)) {
        reply.question = questionOnScreen(console.screen, console.lastReplyRow);
    }
    const bool broken = replaying(console) && breakPressed(console);
    const PreparedReply prepared =
        console.answerSource != nullptr && !broken ? console.answerSource->next(Awaited::Answer) : PreparedReply{};
    switch (prepared.kind) {
    case PreparedReply::Kind::None:
        reply.text = typeAnswer(console);
        break;
    case PreparedReply::Kind::Reply:
        reply.from = Reply::From::Prepared;
        reply.text = prepared.text;
        showAnswer(console, reply.text);
        console.backend.present(console.screen);
        break;
    case PreparedReply::Kind::Misfit:
        reply.from = Reply::From::Misfit;
        reply.text = prepared.text;
        lineEnd(console.screen);
        break;
    }
    markReplyEnd(console);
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
    lineEnd(console.screen);
    writeNotice(console, notice);
    return true;
}

void replyToKeyWait(Console& console)
{
    Reply reply;
    if (recording(console)) {
        reply.question = questionOnScreen(console.screen, console.lastReplyRow);
    }
    const PreparedReply prepared =
        console.answerSource != nullptr ? console.answerSource->next(Awaited::Key) : PreparedReply{};
    switch (prepared.kind) {
    case PreparedReply::Kind::None:
        endKeyWait(console);
        break;
    case PreparedReply::Kind::Reply:
        console.backend.present(console.screen);
        break;
    case PreparedReply::Kind::Misfit:
        if (console.screen.cursorColumn > 1) {
            // A key wait that leaves its line open (the title's) keeps the cursor after the notice:
            // a line end on the last row would scroll the screen.
            lineEnd(console.screen);
            writeNotice(console, prepared.text, NoticeEnd::CursorAfter);
        } else {
            writeNotice(console, prepared.text);
        }
        endKeyWait(console);
        break;
    }
    markReplyEnd(console);
    record(console, Awaited::Key, reply);
}

bool replaying(const Console& console)
{
    return console.answerSource != nullptr && console.answerSource->replaying();
}

void markReplyEnd(Console& console)
{
    if (!recording(console)) {
        return;  // only questionOnScreen reads it, and only for a record
    }
    const Screen& screen = console.screen;
    console.lastReplyRow = trimmed(rowBytes(screen, lastWrittenRow(screen), screenColumns + 1));
}

}  // namespace qzm
