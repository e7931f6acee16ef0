// Writes a card of the past-performance layout on standard output, for the end-to-end tests:
// qzm_pp_card RACES HORSES PACELINES.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "testing/pp_lines.hpp"

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: qzm_pp_card RACES HORSES PACELINES\n");
        return 2;
    }
    const std::string card = qzm::test::ppCard(std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3]));
    return std::fwrite(card.data(), 1, card.size(), stdout) == card.size() && std::fflush(stdout) == 0 ? 0 : 1;
}
