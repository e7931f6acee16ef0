// The answer file's reader and its record writer on any file: the replies read are the same however
// the file arrives, and the replies recorded read back as the same replies.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "driver/answer_lines.hpp"
#include "fuzz/fuzz_check.hpp"

namespace {

using qzm::PreparedLine;

bool sameLines(const std::vector<PreparedLine>& a, const std::vector<PreparedLine>& b, bool numbered)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [numbered](const PreparedLine& x, const PreparedLine& y) {
        return x.awaited == y.awaited && x.answer == y.answer && x.fault == y.fault &&
               (!numbered || x.number == y.number);
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace qzm;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (input.empty()) {
        return 0;
    }
    // The first byte: how many bytes each read gives; the rest is the file.
    const std::size_t piece = 1 + static_cast<std::uint8_t>(input[0]) % 8;
    const std::string_view file = input.substr(1);
    const std::vector<PreparedLine> lines = readAnswerLines(file);
    QZM_FUZZ_REQUIRE(sameLines(readAnswerLines(file, piece), lines, true), input);

    // The replies that a replay gives: those before the first fault. Recorded, each after a comment
    // that names a place and a question of any characters, they read back as given, faultless.
    std::vector<PreparedLine> replayed;
    std::string record(answerFileHeader);
    const std::string place(file.substr(0, std::min<std::size_t>(file.size(), 40)));
    for (const PreparedLine& line : lines) {
        QZM_FUZZ_REQUIRE(line.number >= 1, input);
        if (line.fault != LineFault::None) {
            break;
        }
        QZM_FUZZ_REQUIRE(line.answer.size() <= 255, input);
        replayed.push_back(line);
        record += recordedReply(line.awaited, place, line.answer + "?", line.answer);
    }
    const std::vector<PreparedLine> again = readAnswerLines(record);
    QZM_FUZZ_REQUIRE(sameLines(again, replayed, false), input);
    QZM_FUZZ_REQUIRE(sameLines(readAnswerLines(record, piece), replayed, false), input);
    return 0;
}
