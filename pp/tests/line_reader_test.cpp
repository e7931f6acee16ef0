#include "pp/line_reader.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace qzm::pp {
namespace {

// The values of a line's fields joined by "|", or its problem.
std::string splitText(std::string_view line, std::size_t maxFields = 10)
{
    std::vector<FieldText> fields;
    SplitLine split;
    if (const auto problem = splitLine(line, fields, maxFields, split)) {
        return "field " + std::to_string(problem->field) + ": " + problem->problem;
    }
    std::string text;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        text += (i == 0 ? "" : "|") + fields[i].value();
    }
    return split.moreThanMax ? text + "|more" : text;
}

TEST(SplitLine, SplitsAtCommasOutsideQuotes)
{
    struct Case {
        std::string line;
        std::string fields;
    };
    const std::vector<Case> cases{
        {"", ""},
        {",", "|"},
        {"a,,c", "a||c"},
        {"\"AQU\",20270103,\"\"", "AQU|20270103|"},
        {"\"a,b\",c", "a,b|c"},
        {"\"O\"\"BRIEN\",1", "O\"BRIEN|1"},
        {"\"\"\"\"", "\""},
        {"x\"y,z", "x\"y|z"},  // a quote inside a field that does not start with one is text
        {"a,b,", "a|b|"},
        {"1,2,3,4", "1|2|3|more"},
        {"\"a\" ,b", "field 1: text follows its closing quote"},
        {"a,\"b", "field 2: its quote is not closed"},
        {"a,\"b,c\"d", "field 2: its quote is not closed"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(splitText(c.line, 3), c.fields) << c.line;
    }
}

TEST(LineCursor, GivesEachLineWithoutItsLineEnd)
{
    LineCursor lines("a\r\nb\n\nc\rd\r\ne");
    std::vector<std::string> read;
    std::string_view line;
    while (lines.next(line)) {
        read.emplace_back(line);
    }
    EXPECT_EQ(read, (std::vector<std::string>{"a", "b", "", "c\rd", "e"}));
    EXPECT_EQ(lines.lineNumber(), 5);
}

}  // namespace
}  // namespace qzm::pp
