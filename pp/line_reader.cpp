#include "pp/line_reader.hpp"

namespace qzm::pp {

std::string FieldText::value() const
{
    if (!doubledQuotes) {
        return std::string(text);
    }
    std::string unquoted;
    unquoted.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        unquoted += text[i];
        if (text[i] == '"') {
            ++i;  // the second of the pair
        }
    }
    return unquoted;
}

std::optional<SplitProblem> splitLine(std::string_view line, std::vector<FieldText>& fields, std::size_t maxFields,
                                      SplitLine& split)
{
    split = {};
    // The fields are written in place and the list cut to those found at the end: a line of the
    // layout has all of its fields, so that the list keeps its size from line to line, and with a
    // line's 1,435 fields the list's own count and room, looked at for each, were a good part of
    // the split's time.
    fields.resize(maxFields);
    FieldText* const out = fields.data();
    std::size_t count = 0;
    const auto cut = [&] { fields.resize(count); };
    std::size_t at = 0;
    for (;; ++count) {
        if (count == maxFields) {
            split.moreThanMax = true;
            return std::nullopt;
        }
        const int number = static_cast<int>(count) + 1;
        std::size_t end = 0;
        if (at < line.size() && line[at] == '"') {
            FieldText quoted;
            quoted.quoted = true;
            std::size_t scan = at + 1;
            for (;;) {
                const std::size_t quote = line.find('"', scan);
                if (quote == std::string_view::npos) {
                    cut();
                    return SplitProblem{number, "its quote is not closed"};
                }
                if (quote + 1 < line.size() && line[quote + 1] == '"') {
                    quoted.doubledQuotes = true;
                    scan = quote + 2;
                    continue;
                }
                quoted.text = line.substr(at + 1, quote - at - 1);
                end = quote + 1;
                break;
            }
            if (end < line.size() && line[end] != ',') {
                // Past a comma, the quote that seemed to close it opened a later field.
                const bool unclosed = quoted.text.find(',') != std::string_view::npos;
                cut();
                return SplitProblem{number, unclosed ? "its quote is not closed" : "text follows its closing quote"};
            }
            out[count] = quoted;
        } else {
            // Most fields are empty or short: a plain loop beats a call to search each.
            end = at;
            while (end < line.size() && line[end] != ',') {
                ++end;
            }
            out[count] = FieldText{.text = {line.data() + at, end - at}};  // within the line: no check
        }
        if (end == line.size()) {
            ++count;
            cut();
            return std::nullopt;
        }
        at = end + 1;  // past the comma
    }
}

bool LineCursor::next(std::string_view& line)
{
    if (rest_.empty()) {
        return false;
    }
    const std::size_t end = rest_.find('\n');
    if (end == std::string_view::npos) {
        line = rest_;
        rest_ = {};
    } else {
        line = rest_.substr(0, end);
        rest_.remove_prefix(end + 1);
    }
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    ++number_;
    return true;
}

}  // namespace qzm::pp
