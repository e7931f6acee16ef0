#include "testing/screen_text.hpp"

#include "screen/cp437.hpp"

namespace qzm::test {

std::string rowBytes(const Screen& screen, int row)
{
    std::string bytes;
    for (int column = 1; column <= screenColumns; ++column) {
        bytes += static_cast<char>(screen.at(row, column).character);
    }
    return bytes;
}

std::string rowText(const Screen& screen, int row)
{
    return withoutTrailingBlanks(cp437ToUtf8(rowBytes(screen, row)));
}

std::string markedRow(const Screen& screen, int row)
{
    const std::string cursorMark = "{^}";
    std::string out;
    std::string markForeground;  // as written in the last mark; "*" after a blank's
    std::string markBackground;
    std::size_t keep = 0;  // the length of `out` up to its last character that is not a blank on black
    for (int column = 1; column <= screenColumns; ++column) {
        if (screen.cursorRow == row && screen.cursorColumn == column) {
            out += cursorMark;
            keep = out.size();
        }
        const Cell& cell = screen.at(row, column);
        const std::string background = std::to_string(cell.background);
        if (cell.character == ' ') {
            if (markBackground != background) {
                out += "{*/" + background + "}";
                markForeground.assign(1, '*');  // not = "*": GCC 12 warns wrongly of an overlap (-Wrestrict)
                markBackground = background;
            }
            out += ' ';
            if (cell.background != 0) {
                keep = out.size();
            }
            continue;
        }
        const std::string foreground = std::to_string(cell.foreground + (cell.blink ? 16 : 0));
        if (markForeground != foreground || markBackground != background) {
            out += "{" + foreground + "/" + background + "}";
            markForeground = foreground;
            markBackground = background;
        }
        out += cp437ToUtf8(std::string(1, static_cast<char>(cell.character)));
        keep = out.size();
    }
    out.resize(keep);
    if (screen.cursorRow == row && screen.cursorColumn > screenColumns) {
        out += cursorMark;
    }
    return out;
}

std::vector<std::string> markedRows(const Screen& screen)
{
    std::vector<std::string> rows;
    for (int row = 1; row <= screenRows; ++row) {
        rows.push_back(markedRow(screen, row));
    }
    return rows;
}

}  // namespace qzm::test
