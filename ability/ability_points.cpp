#include "ability/ability_points.hpp"

#include <algorithm>
#include <array>

#include "ability/extended_precision.hpp"
#include "ability/race_time.hpp"

namespace qzm {
namespace {

constexpr float fifthOfASecond = 0.2f;  // what one length, or one point of gain or pace, is worth
constexpr float gainCapLengths = 8.0f;
constexpr float lossAllowance = 0.01f;

// A gain earns the points of the highest band whose lower edge it reaches; gains between two bands
// (only the halving over four furlongs makes them) thus earn the lower band's points.
struct GainBand {
    float lowestGain;
    std::int16_t points;
};
constexpr std::array<GainBand, 6> gainBands{{
    {7.5f, 6}, {6.5f, 5}, {5.0f, 4}, {3.0f, 3}, {2.0f, 2}, {1.0f, 1},
}};

// Band n of the adjusted late fraction lies above edge n + 1 and up to edge n. Each edge is the float
// of its own decimal: computing them as 27.9 - 0.2 n would move some by a unit in the last place.
constexpr std::array<float, 26> lateFractionEdges{
    27.9f, 27.7f, 27.5f, 27.3f, 27.1f, 26.9f, 26.7f, 26.5f, 26.3f, 26.1f, 25.9f, 25.7f, 25.5f,
    25.3f, 25.1f, 24.9f, 24.7f, 24.5f, 24.3f, 24.1f, 23.9f, 23.7f, 23.5f, 23.3f, 23.1f, 22.9f,
};

}  // namespace

std::int16_t gainPointsFor(float lengthsGained)
{
    if (lengthsGained < 0.0f) {
        // A loss beyond any race still has to fit the 16-bit points.
        return saturatedInt16(roundToInteger(Extended{lengthsGained} - Extended{lossAllowance}));
    }
    for (const GainBand& band : gainBands) {
        if (lengthsGained >= band.lowestGain) {
            return band.points;
        }
    }
    return 0;
}

std::int16_t pacePointsFor(float earlyPaceTime)
{
    // 47 up to 48 seconds gives 1 point, ..., 54 up to 55 gives 8, and 55 or more gives 9.
    std::int16_t points = 0;
    for (std::int16_t n = 1; n <= 9; ++n) {
        if (earlyPaceTime >= static_cast<float>(46 + n)) {
            points = n;
        }
    }
    return points;
}

float earlyPaceTimeFor(float lengthsAtFour, float fourFurlongSeconds)
{
    return stored(Extended{fifthOfASecond} * Extended{lengthsAtFour} + Extended{fourFurlongSeconds});
}

float adjustedLateFractionFor(float lateFraction, std::int16_t gainPoints, std::int16_t pacePoints)
{
    return stored((Extended{lateFraction} - Extended{gainPoints} * Extended{fifthOfASecond}) +
                  Extended{pacePoints} * Extended{fifthOfASecond});
}

std::int16_t pointsForAdjustedLateFraction(float adjustedLateFraction)
{
    // The edges fall from the top, so the band is the number of edges at or above the value.
    return static_cast<std::int16_t>(std::count_if(lateFractionEdges.begin(), lateFractionEdges.end(),
                                                   [&](float edge) { return adjustedLateFraction <= edge; }));
}

std::int16_t abilityPointsForRace(DistanceCode code, float fourFurlongTime, float secondTime, float lengthsAtFour,
                                  float lengthsAtSecondCall)
{
    const int divisor = ratedDistanceProfile(code).lateFractionDivisor;

    const float atFour = fifthsToSeconds(fourFurlongTime);
    const float atSecondCall = fifthsToSeconds(equivalentTime(code, secondTime));
    float lateFraction = atSecondCall - atFour;

    // Lengths far behind say little about the gain: when the horse gained, both calls count at most 8.
    const bool gained = lengthsAtSecondCall < lengthsAtFour;
    const float countedAtFour = gained ? std::min(lengthsAtFour, gainCapLengths) : lengthsAtFour;
    const float countedAtSecondCall = gained ? std::min(lengthsAtSecondCall, gainCapLengths) : lengthsAtSecondCall;
    float lengthsGained = countedAtFour - countedAtSecondCall;

    if (divisor == 2) {  // the late fraction spans four furlongs instead of two
        lateFraction = lateFraction / 2.0f;
        lengthsGained = lengthsGained / 2.0f;
    }

    const std::int16_t gainPoints = gainPointsFor(lengthsGained);
    const std::int16_t pacePoints = pacePointsFor(earlyPaceTimeFor(lengthsAtFour, atFour));
    return pointsForAdjustedLateFraction(adjustedLateFractionFor(lateFraction, gainPoints, pacePoints));
}

}  // namespace qzm
