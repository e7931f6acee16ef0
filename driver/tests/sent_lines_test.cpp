// The lines that a pipe's reader has taken whole, told from the bytes it left unread.
#include "driver/sent_lines.hpp"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

namespace qzm {
namespace {

// Lines of many lengths, sent in pieces that end inside lines as a partial write does, the line ends
// before the last 100 bytes forgotten after each piece as the pipe's capacity allows: the count is
// that of the whole text.
TEST(SentLines, TheLinesTakenAreCountedAlsoPastTheLineEndsForgotten)
{
    std::string text;
    for (int line = 0; line < 500; ++line) {
        text += std::string(static_cast<std::size_t>(line % 37), 'x') + "\n";
    }
    constexpr std::size_t capacity = 100;
    SentLines lines;
    for (std::size_t at = 0; at < text.size(); at += 7) {
        lines.sent(std::string_view(text).substr(at, 7));
        lines.takenBefore(capacity);
    }
    for (const std::size_t unread : {std::size_t{0}, std::size_t{1}, std::size_t{37}, capacity}) {
        const auto taken = std::count(text.begin(), text.end() - static_cast<long>(unread), '\n');
        EXPECT_EQ(lines.linesTaken(unread), taken) << unread;
    }
}

}  // namespace
}  // namespace qzm
