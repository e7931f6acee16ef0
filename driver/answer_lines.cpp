#include "driver/answer_lines.hpp"

#include "console/cp437.hpp"
#include "console/line_editor.hpp"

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

std::string recordedReply(Awaited awaited, std::string_view place, std::string_view question, std::string_view answer)
{
    std::string lines = "# ";
    if (!place.empty()) {
        lines += cp437ToUtf8(place) + ": ";
    }
    lines += cp437ToUtf8(question) + "\n";
    if (awaited == Awaited::Key) {
        lines += keyLine;
    } else {
        lines += (needsEscape(answer) ? "\\" : "") + cp437ToUtf8(answer);
    }
    return lines + "\n";
}

std::vector<PreparedLine> readAnswerLines(std::string_view text)
{
    std::vector<PreparedLine> lines;
    // Some editors begin a UTF-8 file with a byte order mark; it is no part of the first answer.
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    int number = 0;
    while (!text.empty()) {
        ++number;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (end != std::string_view::npos && line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        if (line.starts_with('#')) {
            continue;
        }
        PreparedLine prepared = readLine(number, line);
        if (end == std::string_view::npos) {
            prepared.fault = LineFault::CutShort;
        }
        lines.push_back(std::move(prepared));
    }
    return lines;
}

}  // namespace qzm
