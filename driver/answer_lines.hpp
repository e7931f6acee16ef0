#pragma once
// The lines of an answer file: plain UTF-8 text that a person can read and edit. A line beginning
// with "#" is a comment; "[key]" is a key pressed at a key wait; any other line is one answer,
// exactly as typed. An answer that begins with "#", "[" or "\" is written after a "\", so that every
// answer reads back as it was given. Lines end with LF (CR LF is read as well).
#include <string>
#include <string_view>
#include <vector>

#include "console/answer_source.hpp"

namespace qzm {

inline constexpr std::string_view keyLine = "[key]";

// The opening comment of a recorded file.
extern const std::string_view answerFileHeader;

// A reply as two lines of the file: the comment naming the place and the question, then the reply.
// `place`, `question` and `answer` are code page 437 bytes.
std::string recordedReply(Awaited awaited, std::string_view place, std::string_view question, std::string_view answer);

enum class LineFault {
    None,
    CutShort,        // the file ends inside the line
    Untypeable,      // not UTF-8, or a character that cannot be typed in an answer
    TooLong,         // longer than an answer can be
    UnknownMark,     // begins with "[" but is not "[key]"
};

struct PreparedLine {
    int number = 0;  // counted from 1
    Awaited awaited = Awaited::Answer;
    std::string answer;  // code page 437; empty for a key
    LineFault fault = LineFault::None;
};

// The replies of a file, comments left out, in order.
std::vector<PreparedLine> readAnswerLines(std::string_view text);

}  // namespace qzm
