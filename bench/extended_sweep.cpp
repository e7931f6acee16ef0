// The extended formulas of the points over every operand combination that typed answers can give
// (times in fifths from 0.0 to 199.4, lengths in quarters from -2 to 40, every rated distance), the
// band edges, and a few million random floats. Where the hardware has a 64-bit extended type (x86)
// every result is compared with it; everywhere a digest of all results is printed, so that two
// machines that print the same digest compute the same points. Exits 1 on any difference.
//   extended_sweep [random operands per formula, default 4000000]
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "ability/ability_points.hpp"
#include "ability/tests/hardware_extended.hpp"
#include "ability/tests/practical_operands.hpp"
#include "bench/figure.hpp"

namespace {

using qzm::adjustedLateFractionFor;
using qzm::earlyPaceTimeFor;
using qzm::gainPointsFor;

struct Tally {
    long long inputs = 0;
    long long differences = 0;
    std::uint64_t digest = 14695981039346656037ull;  // FNV-1a over the results' bits

    void add(std::uint32_t resultBits, bool sameAsHardware)
    {
        ++inputs;
        differences += sameAsHardware ? 0 : 1;
        for (int byte = 0; byte < 4; ++byte) {
            digest = (digest ^ ((resultBits >> (8 * byte)) & 0xff)) * 1099511628211ull;
        }
    }
};

void earlyPace(Tally& tally, float lengthsAtFour, float fourFurlongSeconds)
{
    const float ours = earlyPaceTimeFor(lengthsAtFour, fourFurlongSeconds);
    bool same = true;
#if QZM_HARDWARE_EXTENDED
    same = qzm::hardware::same(ours, qzm::hardware::earlyPaceTime(lengthsAtFour, fourFurlongSeconds));
#endif
    tally.add(std::bit_cast<std::uint32_t>(ours), same);
}

void loss(Tally& tally, float lengthsGained)
{
    if (!(lengthsGained < 0)) {
        return;  // only a loss is rounded in extended precision
    }
    const std::int16_t ours = gainPointsFor(lengthsGained);
    bool same = true;
#if QZM_HARDWARE_EXTENDED
    same = ours == qzm::hardware::gainPointsForLoss(lengthsGained);
#endif
    tally.add(static_cast<std::uint16_t>(ours), same);
}

void adjusted(Tally& tally, float lateFraction, std::int16_t gain, std::int16_t pace)
{
    const float ours = adjustedLateFractionFor(lateFraction, gain, pace);
    bool same = true;
#if QZM_HARDWARE_EXTENDED
    same = qzm::hardware::same(ours, qzm::hardware::adjustedLateFraction(lateFraction, gain, pace));
#endif
    tally.add(std::bit_cast<std::uint32_t>(ours), same);
}

float randomFloat(std::mt19937& random)
{
    if (random() % 2 == 0) {  // any bit pattern: huge, tiny, subnormal, infinite, not a number
        return std::bit_cast<float>(static_cast<std::uint32_t>(random()));
    }
    // near the values of races, with short significands now and then; made from the integers alone,
    // so that every machine draws the same floats
    float value = static_cast<float>(random() % 3200000) / 10000.0f - 60.0f;
    if (random() % 4 == 0) {
        value = std::ldexp(std::round(std::ldexp(value, 4)), -4);
    }
    return value;
}

void report(const char* what, const Tally& tally)
{
    std::printf("%-62s %9lld inputs, %lld different, digest %016llx\n", what, tally.inputs, tally.differences,
                static_cast<unsigned long long>(tally.digest));
}

}  // namespace

int main(int argc, char** argv)
{
    const long long randomPerFormula = argc > 1 ? std::atoll(argv[1]) : 4000000;
    namespace practical = qzm::practical;

    Tally typedPace;
    for (float atFour : practical::fourFurlongSeconds()) {
        for (float lengths : practical::typedLengths()) {
            earlyPace(typedPace, lengths, atFour);
        }
    }
    report("typed: early pace time, every 4-furlong time and lengths", typedPace);
    Tally typedLoss;
    for (int divisor : {1, 2}) {
        for (float gained : practical::lengthsGained(divisor)) {
            loss(typedLoss, gained);
        }
    }
    report("typed: points of a loss, every loss of lengths", typedLoss);
    Tally typed;
    const std::vector<std::int16_t> pacePoints = practical::pacePoints();
    for (int divisor : {1, 2}) {
        const std::vector<std::int16_t> gainPoints = practical::gainPoints(divisor);
        for (float lateFraction : practical::lateFractions(divisor)) {
            for (std::int16_t gain : gainPoints) {
                for (std::int16_t pace : pacePoints) {
                    adjusted(typed, lateFraction, gain, pace);
                }
            }
        }
    }
    report("typed: adjusted late fraction, every late fraction, gain, pace", typed);

    Tally edges;
    for (const auto& [lateFraction, gain, pace] : practical::bandEdgeCases(64)) {
        adjusted(edges, lateFraction, gain, pace);
    }
    report("the band edges, 64 floats either side", edges);

    Tally random;
    std::mt19937 generator(16);
    for (long long i = 0; i < randomPerFormula; ++i) {
        const float a = randomFloat(generator);
        const float b = randomFloat(generator);
        earlyPace(random, a, b);
        const auto gain = static_cast<std::int16_t>(generator());
        const auto pace = static_cast<std::int16_t>(generator() % 10);
        adjusted(random, a, gain, pace);
        loss(random, -std::fabs(b));
    }
    report("random floats", random);

    const long long inputs = typedPace.inputs + typedLoss.inputs + typed.inputs + edges.inputs + random.inputs;
    const long long differences =
        typedPace.differences + typedLoss.differences + typed.differences + edges.differences + random.differences;
    if (QZM_HARDWARE_EXTENDED) {
        qzm::bench::printFigure("extended results unlike the hardware's", std::to_string(differences),
                                "none of " + std::to_string(inputs), differences == 0);
    } else {
        qzm::bench::printFigure("extended results unlike the hardware's", "not compared",
                                "none (no hardware extended type here)", std::nullopt);
    }
    std::printf("digest of every result: %016llx\n",
                static_cast<unsigned long long>(typedPace.digest ^ (typedLoss.digest * 3) ^ (typed.digest * 5) ^
                                                (edges.digest * 7) ^ (random.digest * 11)));
    return differences == 0 ? 0 : 1;
}
