#include "driver/answer_lines.hpp"

#include <algorithm>
#include <cstring>

#include "console/line_editor.hpp"
#include "screen/cp437.hpp"

namespace qzm {

const std::string_view answerFileHeader =
    "# qzm answers: one line per reply, in the order asked, each after a comment naming its question.\n"
    "# [key] is a key pressed at a key wait; any other line is an answer exactly as typed, and a \\\n"
    "# before an answer keeps a #, [ or \\ at its start. Lines beginning with # are comments.\n";

namespace {

bool needsEscape(std::string_view answer)
{
    return !answer.empty() && (answer[0] == '#' || answer[0] == '[' || answer[0] == '\\');
}

// Every character can be typed in an answer, and the text is UTF-8 of code page 437 characters only.
bool typeable(std::string_view utf8, std::string_view cp437)
{
    for (char c : cp437) {
        const auto byte = static_cast<std::uint8_t>(c);
        if (byte < 32 || byte == 127) {
            return false;
        }
    }
    return cp437ToUtf8(cp437) == utf8;
}

PreparedLine readLine(int number, std::string_view line)
{
    PreparedLine prepared;
    prepared.number = number;
    if (line == keyLine) {
        prepared.awaited = Awaited::Key;
        return prepared;
    }
    if (!line.empty() && line[0] == '[') {
        prepared.fault = LineFault::UnknownMark;
        return prepared;
    }
    if (!line.empty() && line[0] == '\\') {
        line.remove_prefix(1);
    }
    prepared.answer = utf8ToCp437(line);
    if (!typeable(line, prepared.answer)) {
        prepared.fault = LineFault::Untypeable;
    } else if (prepared.answer.size() > maxAnswerLength) {
        prepared.fault = LineFault::TooLong;
    }
    return prepared;
}

}  // namespace

std::string recordedReply(Awaited awaited, std::string_view place, std::string_view question, std::string_view answer,
                          std::string_view note)
{
    std::string lines = "# ";
    if (!place.empty()) {
        lines += cp437ToUtf8(place) + ": ";
    }
    lines += cp437ToUtf8(question) + "\n";
    if (!note.empty()) {
        // One comment line, whatever the values it quotes hold.
        std::string comment(note);
        std::ranges::replace_if(comment, [](char c) { return c == '\n' || c == '\r'; }, ' ');
        lines += "# " + comment + "\n";
    }
    if (awaited == Awaited::Key) {
        lines += keyLine;
    } else {
        lines += (needsEscape(answer) ? "\\" : "") + cp437ToUtf8(answer);
    }
    return lines + "\n";
}

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t readSize = 64 * 1024;
// Far more than the longest answer in UTF-8 (255 characters of up to 3 bytes, and a \); the rest of
// a longer line is passed over, and the line is too long whatever it holds.
constexpr std::size_t longestLineKept = 64 * 1024;

}  // namespace

AnswerLineReader::AnswerLineReader(Fill fill) : fill_(std::move(fill)), buffer_(readSize) {}

bool AnswerLineReader::refill()
{
    if (ended_) {
        return false;
    }
    const long got = fill_(buffer_.data(), buffer_.size());
    if (got <= 0) {
        ended_ = true;
        failed_ = got < 0;
        return false;
    }
    position_ = 0;
    filled_ = static_cast<std::size_t>(got);
    return true;
}

void AnswerLineReader::take(std::string_view bytes)
{
    inLine_ = inLine_ || !bytes.empty();
    const std::size_t room = longestLineKept - line_.size();
    line_.append(bytes.substr(0, room));
    overlong_ = overlong_ || bytes.size() > room;
}

std::optional<PreparedLine> AnswerLineReader::lineEnded(bool cutShort)
{
    ++number_;
    std::string_view line = line_;
    // Some editors begin a UTF-8 file with a byte order mark; it is no part of the first answer.
    if (number_ == 1 && line.starts_with(byteOrderMark)) {
        line.remove_prefix(byteOrderMark.size());
    }
    std::optional<PreparedLine> reply;
    if (!line.starts_with('#')) {
        reply = readLine(number_, line);
        if (overlong_ && reply->fault != LineFault::UnknownMark) {
            reply->fault = LineFault::TooLong;
        }
        if (cutShort) {
            reply->fault = LineFault::CutShort;
        }
    }
    line_.clear();
    inLine_ = false;
    overlong_ = false;
    return reply;
}

std::optional<PreparedLine> AnswerLineReader::next()
{
    for (;;) {
        if (position_ == filled_ && !refill()) {
            if (failed_) {
                failed_ = false;
                PreparedLine unread{number_ + 1, Awaited::Answer, "", LineFault::Unreadable};
                line_.clear();
                inLine_ = false;
                return unread;
            }
            if (inLine_) {
                return lineEnded(true);
            }
            return std::nullopt;
        }
        const char* const begin = buffer_.data() + position_;
        const char* const stop = buffer_.data() + filled_;
        if (lineFeedEndsNothing_) {
            lineFeedEndsNothing_ = false;
            if (*begin == '\n') {
                ++position_;
                continue;
            }
        }
        const char* const end = std::find_if(begin, stop, [](char c) { return c == '\n' || c == '\r'; });
        take(std::string_view(begin, static_cast<std::size_t>(end - begin)));
        position_ = static_cast<std::size_t>(end - buffer_.data());
        if (end == stop) {
            continue;  // the line goes on in what is read next
        }
        lineFeedEndsNothing_ = *end == '\r';
        ++position_;
        if (std::optional<PreparedLine> reply = lineEnded(false)) {
            return reply;
        }
    }
}

std::vector<PreparedLine> readAnswerLines(std::string_view text, std::size_t piece)
{
    AnswerLineReader reader([&text, piece](char* buffer, std::size_t size) {
        const std::size_t taken = std::min({size, piece, text.size()});
        if (taken > 0) {
            std::memcpy(buffer, text.data(), taken);
        }
        text.remove_prefix(taken);
        return static_cast<long>(taken);
    });
    std::vector<PreparedLine> lines;
    while (std::optional<PreparedLine> line = reader.next()) {
        lines.push_back(std::move(*line));
    }
    return lines;
}

}  // namespace qzm
