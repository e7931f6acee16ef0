#include "console/testing/session.hpp"

#include <algorithm>
#include <sstream>

#include "console/cp437.hpp"

namespace qzm::testing {

namespace {

std::string withoutTrailingBlanks(std::string text)
{
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// The number of characters (not bytes) of a UTF-8 text, for lining up the columns.
std::size_t displayWidth(std::string_view utf8)
{
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// Expected and actual side by side, one row a line, a mark on the rows that differ.
::testing::AssertionResult compareRows(const Screen& screen, int firstRow, const std::vector<std::string>& expected,
                                       int rowCount)
{
    bool same = true;
    std::size_t width = 8;
    for (const std::string& text : expected) {
        width = std::max(width, displayWidth(withoutTrailingBlanks(text)));
    }
    std::ostringstream table;
    table << "     " << "expected" << std::string(width - 8, ' ') << "  | actual\n";
    for (int i = 0; i < rowCount; ++i) {
        const int row = firstRow + i;
        const std::string want = i < static_cast<int>(expected.size()) ? withoutTrailingBlanks(expected[static_cast<std::size_t>(i)]) : "";
        const std::string got = row >= 1 && row <= screenRows ? rowText(screen, row) : "<no such row>";
        const bool rowSame = want == got;
        same = same && rowSame;
        table << (rowSame ? "  " : "! ") << (row < 10 ? " " : "") << row << " " << want
              << std::string(width - displayWidth(want), ' ') << "  | " << got << "\n";
    }
    table << "cursor at row " << screen.cursorRow << ", column " << screen.cursorColumn << "\n";
    if (same) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "the screen differs (! marks the rows):\n" << table.str();
}

}  // namespace

ByteSink& MemoryPrinter::beginJob()
{
    current_.clear();
    return current_;
}

DeviceError MemoryPrinter::endJob()
{
    jobs_.push_back(current_.bytes());
    return failure;
}

int Session::run(const std::function<void(Console&)>& dialogue)
{
    try {
        dialogue(console);
        return 0;
    } catch (const RunEnded& ended) {
        endReason = ended.reason;
        return ended.exitStatus;
    }
}

std::string rowText(const Screen& screen, int row)
{
    std::string bytes;
    for (int column = 1; column <= screenColumns; ++column) {
        bytes += static_cast<char>(screen.at(row, column).character);
    }
    return withoutTrailingBlanks(cp437ToUtf8(bytes));
}

::testing::AssertionResult rowsAre(const Screen& screen, int firstRow, const std::vector<std::string>& expected)
{
    return compareRows(screen, firstRow, expected, static_cast<int>(expected.size()));
}

::testing::AssertionResult viewportIs(const Screen& screen, const std::vector<std::string>& expected)
{
    const int rows = screen.viewportBottom - screen.viewportTop + 1;
    if (static_cast<int>(expected.size()) > rows) {
        return ::testing::AssertionFailure() << expected.size() << " rows expected, but the viewport holds " << rows;
    }
    return compareRows(screen, screen.viewportTop, expected, rows);
}

}  // namespace qzm::testing
