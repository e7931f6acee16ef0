// Writes a card of the past-performance layout on standard output, for the end-to-end tests:
// qzm_pp_card RACES HORSES PACELINES.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "testing/pp_lines.hpp"

int main(int argc, char** argv)
{
    // A count as a whole number from `least` to `most`, or nothing.
    const auto count = [](const char* text, int least, int most) -> std::optional<int> {
        char* end = nullptr;
        const long value = std::strtol(text, &end, 10);
        return end != text && *end == 0 && value >= least && value <= most ? std::optional<int>(value) : std::nullopt;
    };
    const std::optional<int> races = argc == 4 ? count(argv[1], 1, 99) : std::nullopt;
    const std::optional<int> horses = argc == 4 ? count(argv[2], 1, 99) : std::nullopt;
    const std::optional<int> pacelines = argc == 4 ? count(argv[3], 0, 10) : std::nullopt;  // the layout's ten
    if (!races || !horses || !pacelines) {
        std::fprintf(stderr, "usage: qzm_pp_card RACES HORSES PACELINES (1 to 99, 1 to 99, 0 to 10)\n");
        return 2;
    }
    const std::string card = qzm::test::ppCard(*races, *horses, *pacelines);
    return std::fwrite(card.data(), 1, card.size(), stdout) == card.size() && std::fflush(stdout) == 0 ? 0 : 1;
}
