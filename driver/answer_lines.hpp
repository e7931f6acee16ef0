#pragma once
// The lines of an answer file: plain UTF-8 text that a person can read and edit. A line beginning
// with "#" is a comment; "[key]" is a key pressed at a key wait; any other line is one answer,
// exactly as typed. An answer that begins with "#", "[" or "\" is written after a "\", so that every
// answer reads back as it was given. Lines end with LF; CR LF and a lone CR are read as well.
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/answer_source.hpp"

namespace qzm {

inline constexpr std::string_view keyLine = "[key]";

// The opening comment of a recorded file.
extern const std::string_view answerFileHeader;

// A reply as two lines of the file: the comment naming the place and the question, then the reply;
// with a `note` (UTF-8), a comment of it between them. `place`, `question` and `answer` are code page
// 437 bytes.
std::string recordedReply(Awaited awaited, std::string_view place, std::string_view question, std::string_view answer,
                          std::string_view note = {});

enum class LineFault {
    None,
    CutShort,        // the file ends inside the line
    Untypeable,      // not UTF-8, or a character that cannot be typed in an answer
    TooLong,         // longer than an answer can be
    UnknownMark,     // begins with "[" but is not "[key]"
    Unreadable,      // the file could not be read on to the end of the line
};

struct PreparedLine {
    int number = 0;  // counted from 1
    Awaited awaited = Awaited::Answer;
    std::string answer;  // code page 437; empty for a key
    LineFault fault = LineFault::None;
};

// Reads the replies of a file a piece at a time, as a replay needs them, comments left out: its
// memory does not grow with the file, however long the file or its lines.
class AnswerLineReader {
public:
    // Puts up to `size` bytes in `buffer` and gives how many: 0 at the end, -1 when it fails.
    using Fill = std::function<long(char* buffer, std::size_t size)>;
    explicit AnswerLineReader(Fill fill);

    // The next reply; nothing at the end of the file. After an Unreadable line, nothing.
    std::optional<PreparedLine> next();

private:
    bool refill();
    void take(std::string_view bytes);
    std::optional<PreparedLine> lineEnded(bool cutShort);

    Fill fill_;
    std::vector<char> buffer_;
    std::size_t position_ = 0;
    std::size_t filled_ = 0;
    bool ended_ = false;
    bool failed_ = false;
    bool lineFeedEndsNothing_ = false;  // after a CR: an LF that follows is the same line end
    bool inLine_ = false;               // some byte of the current line has come
    bool overlong_ = false;             // more of the line came than is kept
    std::string line_;                  // the current line, as far as it is kept
    int number_ = 0;                    // of the last line ended
};

// The replies of a whole file, comments left out, in order; read at most `piece` bytes at a time,
// as a pipe may give them, with the same replies.
std::vector<PreparedLine> readAnswerLines(std::string_view text,
                                          std::size_t piece = std::numeric_limits<std::size_t>::max());

}  // namespace qzm
