// A whole card on the headless console, timed: 12 races of 15 horses, 15 past races rated per horse.
// Prints the CPU time of the run and the time per key.
#include <sys/resource.h>

#include <cstdio>
#include <string>

#include "bench/figure.hpp"
#include "driver/dialogue_driver.hpp"
#include "screen/keys.hpp"
#include "testing/headless.hpp"
#include "testing/session.hpp"

namespace {

constexpr int races = 12;
constexpr int horsesPerRace = 15;
constexpr int ratedRacesPerHorse = 15;

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Scripts the card and gives the number of keys in it.
long scriptCard(qzm::HeadlessBackend& keys)
{
    long keyCount = 0;
    auto answer = [&](const std::string& text) {
        keys.answer(text);
        keyCount += static_cast<long>(text.size()) + 1;
    };
    auto key = [&] {
        keys.type(" ");
        ++keyCount;
    };
    key();
    answer("Saratoga");
    answer("Aug. 1");
    for (int race = 1; race <= races; ++race) {
        answer(std::to_string(race));
        answer("4");
        for (int horse = 1; horse <= horsesPerRace; ++horse) {
            answer("Horse number " + std::to_string(horse));
            answer("n");  // not raced within 28 days
            answer("n");  // no stakes horse: passed on
            for (int rated = 1; rated <= ratedRacesPerHorse; ++rated) {
                for (const char* typed : {"4", "46.0", "70.1", "2", "1.5"}) answer(typed);
                keys.idle();
                answer(rated < ratedRacesPerHorse ? "y" : "n");
            }
            answer("y");  // early speed: High
            key();
            answer(horse < horsesPerRace ? "y" : "n");
        }
        keys.idle();
        keys.idle();
        answer("n");  // no hard copy
        answer("n");  // no results file
        answer(race < races ? "y" : "n");
    }
    return keyCount;
}

}  // namespace

int main()
{
    qzm::test::HeadlessSession session;
    const long keyCount = scriptCard(session.keys);
    const double start = cpuSeconds();
    const int status = session.run(qzm::runDialogue);
    const double cpu = cpuSeconds() - start;
    if (status != 0 || !session.keys.scriptFinished()) {
        std::fprintf(stderr, "the card did not run to its end (status %d)\n", status);
        return 1;
    }
    std::printf("A whole card on the headless console: %d races of %d horses, %d past races rated for each\n"
                "horse (%d rated races), %ld keys\n",
                races, horsesPerRace, ratedRacesPerHorse, races * horsesPerRace * ratedRacesPerHorse, keyCount);
    qzm::bench::printFigure("CPU time of the whole card", qzm::bench::measured(cpu * 1e3, 1, "ms"), "under 100 ms",
                            cpu < 0.1);
    qzm::bench::printFigure("CPU time per key",
                            qzm::bench::measured(cpu * 1e6 / static_cast<double>(keyCount), 2, "us"),
                            "none of its own", std::nullopt);
    return 0;
}
