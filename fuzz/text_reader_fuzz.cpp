// The text reader on any line: it never fails, and what it gives follows the text rules.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/answers.hpp"
#include "console/questions.hpp"
#include "fuzz/fuzz_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace qzm;
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const std::optional<std::string> text = readTextAnswer(line);

    // Blanks and tabs at the start never matter.
    QZM_FUZZ_REQUIRE(readTextAnswer(" \t " + std::string(line)) == text, line);

    const std::size_t start = line.find_first_not_of(" \t");
    const std::string_view rest = start == std::string_view::npos ? std::string_view{} : line.substr(start);
    if (!rest.empty() && rest.front() == '"') {
        // Quoted: up to the closing quote, commas and all; only blanks may follow it.
        if (text) {
            QZM_FUZZ_REQUIRE(text->find('"') == std::string::npos, line);
            QZM_FUZZ_REQUIRE(rest.substr(1, text->size()) == *text, line);
        } else {
            const std::size_t closing = rest.find('"', 1);
            QZM_FUZZ_REQUIRE(closing != std::string_view::npos, line);
            QZM_FUZZ_REQUIRE(rest.find_first_not_of(' ', closing + 1) != std::string_view::npos, line);
        }
    } else {
        // Unquoted: the rest of the line without its trailing blanks, refused only for a comma.
        const bool comma = rest.find(',') != std::string_view::npos;
        QZM_FUZZ_REQUIRE(text.has_value() == !comma, line);
        if (text) {
            const std::size_t end = rest.find_last_not_of(' ');
            const std::string_view withoutTrailingBlanks =
                end == std::string_view::npos ? std::string_view{} : rest.substr(0, end + 1);
            QZM_FUZZ_REQUIRE(*text == withoutTrailingBlanks, line);
        }
    }

    // The yes/no rule: exactly the one letter, in either case.
    if (text) {
        for (char letter : {'Y', 'N'}) {
            const bool tested = text->size() == 1 && ((*text)[0] == letter || (*text)[0] == letter - 'A' + 'a');
            const YesNoAnswer testedAnswer = letter == 'Y' ? YesNoAnswer::Yes : YesNoAnswer::No;
            QZM_FUZZ_REQUIRE((yesNoAnswer(*text, letter) == testedAnswer) == tested, line);
        }
        QZM_FUZZ_REQUIRE(toCapitals(*text).size() == text->size(), line);
    }
    return 0;
}
