#pragma once
// The operands that the extended formulas of the points meet from typed answers: times typed in
// seconds and fifths from 0.0 to 199.4 and lengths typed in quarters from -2 to 40, at every rated
// distance. Where an operand depends on several answers, every value it can take is listed, so any
// combination of the lists is a superset of what a user can reach.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "ability/ability_points.hpp"
#include "ability/race_time.hpp"

namespace qzm::practical {

// Sorted, each value once.
template <typename T>
std::vector<T> distinct(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

// The floats that the typed times read as (1000 of them).
inline std::vector<float> typedTimes()
{
    std::vector<float> times;
    for (int seconds = 0; seconds <= 199; ++seconds) {
        for (int fifths = 0; fifths <= 4; ++fifths) {
            const std::string typed = std::to_string(seconds) + "." + std::to_string(fifths);
            float time = 0;
            std::from_chars(typed.data(), typed.data() + typed.size(), time);
            times.push_back(time);
        }
    }
    return times;
}

// -2, -1.75, ..., 40 (169 of them).
inline std::vector<float> typedLengths()
{
    std::vector<float> lengths;
    for (int quarters = -8; quarters <= 160; ++quarters) {
        lengths.push_back(static_cast<float>(quarters) / 4.0f);
    }
    return lengths;
}

inline std::vector<float> fourFurlongSeconds()
{
    std::vector<float> seconds;
    for (float typed : typedTimes()) {
        seconds.push_back(fifthsToSeconds(typed));
    }
    return seconds;
}

inline int lateFractionDivisor(DistanceCode code) { return ratedDistanceProfile(code).lateFractionDivisor; }

// Every late fraction of the distances with this divisor (1 or 2).
inline std::vector<float> lateFractions(int divisor)
{
    std::vector<float> secondCallSeconds;
    for (DistanceCode code = 2; code <= 11; ++code) {
        if (lateFractionDivisor(code) == divisor) {
            for (float typed : typedTimes()) {
                secondCallSeconds.push_back(fifthsToSeconds(equivalentTime(code, typed)));
            }
        }
    }
    std::vector<float> fractions;
    for (float atSecondCall : distinct(secondCallSeconds)) {
        for (float atFour : fourFurlongSeconds()) {
            const float lateFraction = atSecondCall - atFour;
            fractions.push_back(divisor == 2 ? lateFraction / 2.0f : lateFraction);
        }
    }
    return distinct(fractions);
}

// Every difference of two typed lengths, over the divisor: the capped lengths are typed lengths too.
inline std::vector<float> lengthsGained(int divisor)
{
    std::vector<float> gains;
    for (float atFour : typedLengths()) {
        for (float atSecondCall : typedLengths()) {
            const float gained = atFour - atSecondCall;
            gains.push_back(divisor == 2 ? gained / 2.0f : gained);
        }
    }
    return distinct(gains);
}

inline std::vector<std::int16_t> gainPoints(int divisor)
{
    std::vector<std::int16_t> points;
    for (float gained : lengthsGained(divisor)) {
        points.push_back(gainPointsFor(gained));
    }
    return distinct(points);
}

inline std::vector<std::int16_t> pacePoints()
{
    std::vector<std::int16_t> points;
    for (float atFour : fourFurlongSeconds()) {
        for (float lengths : typedLengths()) {
            points.push_back(pacePointsFor(earlyPaceTimeFor(lengths, atFour)));
        }
    }
    return distinct(points);
}

// A late fraction with the gain and pace points it is adjusted by.
struct LateFractionCase {
    float lateFraction;
    std::int16_t gain;
    std::int16_t pace;
};

// For each band edge (27.9, 27.7, ..., 22.9) and every gain and pace point: the late fraction that
// lands on the edge once adjusted, and the `floatsEachSide` floats below and above it, in that order.
inline std::vector<LateFractionCase> bandEdgeCases(int floatsEachSide)
{
    std::vector<LateFractionCase> cases;
    for (int tenths = 279; tenths >= 229; tenths -= 2) {
        const std::string decimal = std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
        float edge = 0;
        std::from_chars(decimal.data(), decimal.data() + decimal.size(), edge);
        for (std::int16_t gain = -44; gain <= 6; ++gain) {
            for (std::int16_t pace = 0; pace <= 9; ++pace) {
                float lateFraction = edge + static_cast<float>(gain - pace) * 0.2f;
                for (int step = 0; step < floatsEachSide; ++step) {
                    lateFraction = std::nextafter(lateFraction, 0.0f);
                }
                for (int step = -floatsEachSide; step <= floatsEachSide; ++step) {
                    cases.push_back({lateFraction, gain, pace});
                    lateFraction = std::nextafter(lateFraction, 1e9f);
                }
            }
        }
    }
    return cases;
}

}  // namespace qzm::practical
