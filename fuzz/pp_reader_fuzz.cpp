// The past-performance reader on any bytes: it never fails to answer; the fields of a line that it
// splits give the line back exactly; a refusal is one printable line naming a line and field that
// exist; a card read holds only lines of the layout.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.hpp"
#include "pp/layout.hpp"
#include "pp/line_reader.hpp"
#include "pp/read_card.hpp"

namespace {

using namespace qzm::pp;

std::string joined(const std::vector<FieldText>& fields)
{
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i != 0) {
            line += ',';
        }
        line += fields[i].quoted ? "\"" + std::string(fields[i].text) + "\"" : std::string(fields[i].text);
    }
    return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    int lineCount = 0;
    std::vector<FieldText> fields;
    LineCursor lines(text);
    std::string_view line;
    while (lines.next(line)) {
        ++lineCount;
        QZM_FUZZ_REQUIRE(line.find('\n') == std::string_view::npos, text);
        SplitLine split;
        const auto problem = splitLine(line, fields, layoutFieldCount, split);
        if (problem) {
            QZM_FUZZ_REQUIRE(problem->field >= 1 && problem->field <= layoutFieldCount, text);
        } else if (!split.moreThanMax) {
            QZM_FUZZ_REQUIRE(joined(fields) == line, text);
        }
        for (const FieldText& field : fields) {
            QZM_FUZZ_REQUIRE(field.value().size() <= field.text.size(), text);
        }
    }

    Card card;
    if (const auto error = readCard(text, card)) {
        QZM_FUZZ_REQUIRE(card.races.empty(), text);
        QZM_FUZZ_REQUIRE(error->line >= 0 && error->line <= lineCount + 1, text);
        QZM_FUZZ_REQUIRE(error->field >= 0 && error->field <= layoutFieldCount + 1, text);
        const std::string message = error->text();
        QZM_FUZZ_REQUIRE(std::all_of(message.begin(), message.end(),
                                     [](char c) { return static_cast<unsigned char>(c) >= 0x20 && c != 0x7f; }),
                         text);
    } else {
        QZM_FUZZ_REQUIRE(!card.races.empty(), text);
        QZM_FUZZ_REQUIRE(text.find('\0') == std::string_view::npos, text);
        for (const Race& race : card.races) {
            QZM_FUZZ_REQUIRE(!race.entries.empty() && race.line == race.entries.front().line, text);
            for (const Entry& entry : race.entries) {
                QZM_FUZZ_REQUIRE(entry.line >= 1 && entry.line <= lineCount, text);
                QZM_FUZZ_REQUIRE(entry.pacelines.size() <= pacelinesPerLine, text);
            }
        }
    }
    return 0;
}
