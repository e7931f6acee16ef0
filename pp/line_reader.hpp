#pragma once
// The lines of a comma-delimited file and the fields of a line: commas between fields, a field in
// double quotes may hold commas (and a doubled quote for a quote), LF or CR LF at the end of a line.
// The fields are views into the line; nothing is copied where no quote is doubled.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qzm::pp {

struct FieldText {
    std::string_view text;       // without its quotes
    bool quoted = false;
    bool doubledQuotes = false;  // the text holds "" for each quote
    // The text with each doubled quote made one.
    std::string value() const;
};

// Why a line cannot be split: the field (from 1) and what is wrong.
struct SplitProblem {
    int field = 0;
    std::string problem;
};

// The fields of one line without its line end, into `fields` (what it held replaced, its storage
// kept). No more than `maxFields` are kept: past them the line is only said to have more.
struct SplitLine {
    bool moreThanMax = false;
};
[[nodiscard]] std::optional<SplitProblem> splitLine(std::string_view line, std::vector<FieldText>& fields,
                                                    std::size_t maxFields, SplitLine& split);

// The lines of a text in order, numbered from 1, each without its LF or CR LF; a last line without
// a line end is a line, an empty text has none.
class LineCursor {
public:
    explicit LineCursor(std::string_view text) : rest_(text) {}
    bool next(std::string_view& line);
    int lineNumber() const { return number_; }

private:
    std::string_view rest_;
    int number_ = 0;
};

}  // namespace qzm::pp
