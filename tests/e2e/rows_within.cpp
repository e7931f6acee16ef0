// Reads what a program wrote on its terminal and fails at the first byte that addresses a row
// beyond a window of ROWS rows: a cursor position or a move down past it, a scroll region that
// reaches below it, or a line feed on its last row outside any scroll region (which scrolls the
// whole window up). Moves from a row the bytes have not pinned down are not judged.
//   qzm_rows_within ROWS FILE
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Check {
    int rows;
    int row = 0;  // 0: not known
    int regionTop = 1;
    int regionBottom;
    int savedRow = 0;
    std::size_t at = 0;  // the byte being read

    [[noreturn]] void fail(const std::string& what) const
    {
        std::printf("FAIL: byte %zu: %s in a window of %d rows\n", at, what.c_str(), rows);
        std::exit(1);
    }

    void placeOn(int target, const char* how)
    {
        if (target > rows) {
            fail(std::string(how) + " to row " + std::to_string(target));
        }
        row = target;
    }

    void lineFeed()
    {
        if (row == 0 || row == regionBottom) {
            return;  // not known, or the scroll region scrolls
        }
        if (row == rows) {
            fail("a line feed on the last row");
        }
        ++row;
    }

    void controlSequence(const std::string& parameters, char final)
    {
        if (!parameters.empty() && (parameters[0] < '0' || parameters[0] > ';')) {
            return;  // private: modes, not places
        }
        std::vector<int> numbers{0};
        for (char c : parameters) {
            if (c == ';') {
                numbers.push_back(0);
            } else if (c >= '0' && c <= '9') {
                numbers.back() = numbers.back() * 10 + (c - '0');
            }
        }
        const int first = numbers[0] == 0 ? 1 : numbers[0];
        switch (final) {
        case 'H':
        case 'f':
        case 'd':
            placeOn(first, "a cursor position");
            break;
        case 'B':
        case 'e':
        case 'E':
            if (row != 0) {
                placeOn(row + first, "a move down");
            }
            break;
        case 'A':
        case 'F':
            row = row == 0 ? 0 : std::max(row - first, 1);
            break;
        case 'r': {
            const int bottom = numbers.size() > 1 && numbers[1] != 0 ? numbers[1] : rows;
            if (bottom > rows) {
                fail("a scroll region down to row " + std::to_string(bottom));
            }
            regionTop = first;
            regionBottom = bottom;
            row = 0;  // not every terminal homes the cursor
            break;
        }
        default:
            break;
        }
    }

    void escape(char final)
    {
        switch (final) {
        case '7': savedRow = row; break;
        case '8': row = savedRow; break;
        case 'D': lineFeed(); break;
        case 'E': lineFeed(); break;
        case 'M': row = row == 0 || row == regionTop ? row : row - 1; break;
        case 'c': row = 0; regionTop = 1; regionBottom = rows; break;
        default: break;
        }
    }

    void read(const std::string& bytes)
    {
        for (at = 0; at < bytes.size(); ++at) {
            const char c = bytes[at];
            if (c == '\n' || c == '\v' || c == '\f') {
                lineFeed();
            } else if (c == '\x1b' && at + 1 < bytes.size()) {
                readEscape(bytes);
            }
        }
    }

    void readEscape(const std::string& bytes)
    {
        const std::size_t start = at;
        ++at;
        if (bytes[at] == '[') {
            std::string parameters;
            while (++at < bytes.size() && bytes[at] >= 0x20 && bytes[at] <= 0x3F) {
                parameters += bytes[at];
            }
            if (at < bytes.size()) {
                const std::size_t end = at;
                at = start;
                controlSequence(parameters, bytes[end]);
                at = end;
            }
        } else if (bytes[at] == ']') {
            while (at < bytes.size() && bytes[at] != '\a' && !(bytes[at] == '\\' && bytes[at - 1] == '\x1b')) {
                ++at;
            }
        } else {
            while (at < bytes.size() && bytes[at] >= 0x20 && bytes[at] <= 0x2F) {
                ++at;  // intermediates: a character set chosen, and the like
            }
            if (at < bytes.size() && at == start + 1) {
                at = start;
                escape(bytes[start + 1]);
                at = start + 1;
            }
        }
    }
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: qzm_rows_within ROWS FILE\n");
        return 2;
    }
    std::ifstream file(argv[2], std::ios::binary);
    if (!file) {
        std::printf("FAIL: cannot read %s\n", argv[2]);
        return 1;
    }
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const int rows = std::atoi(argv[1]);
    Check check{rows, 0, 1, rows};
    check.read(bytes);
    return 0;
}
