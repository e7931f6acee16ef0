#include "testing/expectations.hpp"

#include <algorithm>
#include <sstream>

#include "testing/screen_text.hpp"

namespace qzm::test {

namespace {

// The number of characters (not bytes) of a UTF-8 text, for lining up the columns.
std::size_t displayWidth(std::string_view utf8)
{
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// Expected and actual side by side, one row a line, a mark on the rows that differ.
::testing::AssertionResult compareRows(const std::vector<std::string>& actual, int firstRow,
                                       const std::vector<std::string>& expected, const Screen& screen)
{
    bool same = true;
    std::size_t width = 8;
    for (const std::string& text : expected) {
        width = std::max(width, displayWidth(withoutTrailingBlanks(text)));
    }
    std::ostringstream table;
    table << "     " << "expected" << std::string(width - 8, ' ') << "  | actual\n";
    for (std::size_t i = 0; i < actual.size(); ++i) {
        const int row = firstRow + static_cast<int>(i);
        const std::string want = i < expected.size() ? withoutTrailingBlanks(expected[i]) : "";
        const bool rowSame = want == actual[i];
        same = same && rowSame;
        table << (rowSame ? "  " : "! ") << (row < 10 ? " " : "") << row << " " << want
              << std::string(width - displayWidth(want), ' ') << "  | " << actual[i] << "\n";
    }
    table << "cursor at row " << screen.cursorRow << ", column " << screen.cursorColumn << "\n";
    if (same) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "the screen differs (! marks the rows):\n" << table.str();
}

std::vector<std::string> rowTexts(const Screen& screen, int firstRow, int rowCount)
{
    std::vector<std::string> rows;
    for (int row = firstRow; row < firstRow + rowCount; ++row) {
        rows.push_back(row >= 1 && row <= screenRows ? rowText(screen, row) : "<no such row>");
    }
    return rows;
}

}  // namespace

::testing::AssertionResult rowsAre(const Screen& screen, int firstRow, const std::vector<std::string>& expected)
{
    return compareRows(rowTexts(screen, firstRow, static_cast<int>(expected.size())), firstRow, expected, screen);
}

::testing::AssertionResult viewportIs(const Screen& screen, const std::vector<std::string>& expected)
{
    const int rows = screen.viewportBottom - screen.viewportTop + 1;
    if (static_cast<int>(expected.size()) > rows) {
        return ::testing::AssertionFailure() << expected.size() << " rows expected, but the viewport holds " << rows;
    }
    return compareRows(rowTexts(screen, screen.viewportTop, rows), screen.viewportTop, expected, screen);
}

::testing::AssertionResult screenIs(const Screen& screen, const std::vector<std::string>& expected)
{
    if (expected.size() != static_cast<std::size_t>(screenRows)) {
        return ::testing::AssertionFailure() << expected.size() << " rows expected, not the screen's 25";
    }
    return compareRows(markedRows(screen), 1, expected, screen);
}

}  // namespace qzm::test
