/*
 * Checks the rating of a past race from the outside in: whole races first, then the band functions
 * for gain, pace and late fraction, and last the sorting of the slots. Most cases sit on a band
 * edge or one float to either side of it, since that is where a changed comparison or rounding
 * shows. The tables of cases carry hand-worked results, so a new rule means working them out
 * again.
 */
#include "ability/ability_points.hpp"
#include "ability/sort_ability_points.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace qzm {
namespace {

constexpr float infinity = std::numeric_limits<float>::infinity();
// The neighbouring float is the closest value that can fall on the other side of an edge, so it
// tells >= from > where a rounder number might not.
float justBelow(float value) { return std::nextafter(value, -infinity); }
float justAbove(float value) { return std::nextafter(value, infinity); }

// One race as the user would type it, with times in seconds and fifths, followed by the expected
// points and the reason shown on failure.
struct PastRace {
    DistanceCode code;
    float fourFurlongTime;
    float secondTime;
    float lengthsAtFour;
    float lengthsAtSecondCall;
    std::int16_t points;
    const char* why;
};

void expectPoints(const std::vector<PastRace>& races)
{
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports each race that fails.
    for (const PastRace& race : races) {
        EXPECT_EQ(abilityPointsForRace(race.code, race.fourFurlongTime, race.secondTime, race.lengthsAtFour,
                                       race.lengthsAtSecondCall),
                  race.points)
            << race.why;
    }
}

// The fifth race uses all the steps: 72.1 and 47.1 become 72.2 and 47.2, a late fraction of 25.0;
// the gain of 2.5 earns 2 points and the pace time 0.2 x 4.5 + 47.2 = 48.1 earns 2, which cancel
// out, and 25.0 lies in band 15.
TEST(AbilityPointsForRace, RatesTheWorkedExamples)
{
    expectPoints({
        {4, 46.0f, 70.1f, 2.0f, 1.5f, 19, "late fraction 24.2, a gain of 0.5 earns nothing"},
        {2, 46.0f, 58.1f, 0.0f, 0.0f, 17, "5 furlongs: 58.1 is worth 70.3"},
        {3, 45.4f, 63.2f, 1.0f, 0.0f, 23, "5 1/2 furlongs: 63.2 is worth 69.2, gain 1 point"},
        {4, 45.2f, 69.2f, 3.0f, 5.5f, 17, "a loss of 2.5 lengths costs 3 points"},
        {10, 47.1f, 72.1f, 4.5f, 2.0f, 15, "1 1/8 miles: gain 2 points, pace 2 points"},
        {4, 50.0f, 80.0f, 0.0f, 0.0f, 0, "adjusted late fraction 30.8"},
        {4, 44.0f, 69.0f, 0.0f, 0.0f, 15, "adjusted late fraction exactly 25.0"},
    });
}

// In the third race the gain is capped and halved, (8 - 3) / 2 = 2.5 for 2 points, while the pace
// time uses the full 12 lengths: 0.2 x 12 + 44.6 = 47.0 for 1 point.
TEST(AbilityPointsForRace, RoundsEveryStoredStepToSinglePrecisionAndEachFormulaOnce)
{
    expectPoints({
        // 24.9000015 plus a pace point is 25.1000023, just above the edge 25.1: exact decimals give 15
        {11, 47.0f, 96.4f, 0.0f, 0.0f, 14, "1 1/4 miles, 47.0 and 96.4"},
        // 22.5 plus two pace points rounds to the float of 22.9 itself, the last band's edge
        {11, 48.0f, 93.0f, 0.0f, 0.0f, 26, "1 1/4 miles, 48.0 and 93.0"},
        // 23.7000008 - 2 x 0.2 + 1 x 0.2 rounds once to 23.5, the edge of band 23; rounding the
        // difference first would end just above the edge, in band 22
        {11, 44.3f, 92.0f, 12.0f, 3.0f, 23, "1 1/4 miles, 44.3 and 92.0, gained from 12 to 3"},
    });
}

// The four races share a late fraction of 69.4 - 45.4 = 24.0 and earn 1 pace point each, so only
// the gain moves the result. The last one loses 3 points: 24.0 + 0.6 + 0.2 = 24.8, band 16.
TEST(AbilityPointsForRace, CapsTheLengthsAtEightOnlyWhenTheHorseGained)
{
    expectPoints({
        {4, 45.2f, 69.2f, 10.0f, 10.0f, 19, "held its place 10 back: no cap, pace 1 point"},
        {4, 45.2f, 69.2f, 12.0f, 9.0f, 19, "gained from 12 to 9: both count 8, no gain"},
        {4, 45.2f, 69.2f, 12.0f, 6.0f, 21, "gained from 12 to 6: 8 - 6 = 2 lengths, 2 points"},
        {4, 45.2f, 69.2f, 9.0f, 12.0f, 16, "lost from 9 to 12: the whole 3 lengths count"},
    });
}

// Halving turns quarter lengths into eighths, which can land between two bands. In the first race
// 48.0 / 2 = 24.0 less one gain point is 23.8, band 21.
TEST(AbilityPointsForRace, ScoresAHalvedGainBetweenTwoBandsAsTheLowerBand)
{
    expectPoints({
        {11, 46.0f, 94.0f, 3.75f, 0.0f, 21, "3.75 lengths over four furlongs: 1.875 gives 1 point"},
        {11, 45.0f, 94.0f, 5.75f, 0.0f, 20, "5.75 lengths: 2.875 gives 2 points"},
    });
}

TEST(GainPoints, FollowsTheBandsOfLengthsGained)
{
    struct Case {
        float gained;
        std::int16_t points;
    };
    // The 0.01 decides the half lengths, because ties round to even: -2.5 alone would give -2, but
    // -2.51 gives -3, and -0.5 becomes -1 instead of 0. The loss of 40000 checks the clamp to 16
    // bits.
    const std::vector<Case> cases{
        // losses: the loss plus 0.01, rounded
        {-0.25f, 0}, {-0.5f, -1}, {-1.0f, -1}, {-1.5f, -2}, {-2.5f, -3}, {-40000.0f, -32768},
        {0.0f, 0}, {justBelow(1.0f), 0},
        {1.0f, 1}, {1.75f, 1}, {1.875f, 1}, {justBelow(2.0f), 1},
        {2.0f, 2}, {2.75f, 2}, {2.875f, 2}, {justBelow(3.0f), 2},
        {3.0f, 3}, {4.75f, 3}, {4.875f, 3}, {justBelow(5.0f), 3},
        {5.0f, 4}, {6.25f, 4}, {6.375f, 4}, {justBelow(6.5f), 4},
        {6.5f, 5}, {7.25f, 5}, {7.375f, 5}, {justBelow(7.5f), 5},
        {7.5f, 6}, {30.0f, 6},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gainPointsFor(c.gained), c.points) << c.gained;
    }
}

TEST(PacePoints, CountsTheWholeSecondsFrom47Up)
{
    struct Case {
        float earlyPaceTime;
        std::int16_t points;
    };
    // The value just below 55 still earns 8 and 90 earns no more than 9, which pins both the last
    // edge and the cap.
    const std::vector<Case> cases{
        {0.0f, 0},  {justBelow(47.0f), 0}, {47.0f, 1}, {justBelow(48.0f), 1}, {48.0f, 2},
        {50.0f, 4}, {justBelow(55.0f), 8}, {55.0f, 9}, {90.0f, 9},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pacePointsFor(c.earlyPaceTime), c.points) << c.earlyPaceTime;
    }
}

TEST(LateFractionPoints, BandEdgeNIsTheFloatOfItsDecimalAndBelongsToBandN)
{
    for (int n = 1; n <= 26; ++n) {
        char decimal[8];
        // Printing to one decimal and parsing again gives the same float as the literal in the
        // table; the subtraction alone could miss it by a last place and fail the equality at the
        // edge.
        std::snprintf(decimal, sizeof decimal, "%.1f", 27.9 - 0.2 * (n - 1));
        const float edge = std::strtof(decimal, nullptr);
        EXPECT_EQ(pointsForAdjustedLateFraction(edge), n) << decimal;
        // One float above an edge belongs to the band before it, and above the first edge, 27.9,
        // that means 0 points.
        EXPECT_EQ(pointsForAdjustedLateFraction(justAbove(edge)), n - 1) << decimal;
    }
    EXPECT_EQ(pointsForAdjustedLateFraction(25.0f), 15);
    EXPECT_EQ(pointsForAdjustedLateFraction(40.0f), 0);
    EXPECT_EQ(pointsForAdjustedLateFraction(10.0f), 26);
}

TEST(SortAbilityPoints, PutsTheRatedSlotsBestFirstAndLeavesTheOthers)
{
    struct Case {
        std::vector<std::int16_t> slots;  // from slot 0
        std::int16_t ratedRaceCount;
        std::vector<std::int16_t> sorted;
    };
    // The case with 20 in slot 3 and a count of 3 shows that a slot beyond the count stays put
    // even when it holds the largest value, and a count of 0 must leave the slots as they are.
    const std::vector<Case> cases{
        {{12, 19, 15}, 3, {19, 15, 12}},
        {{0, 17}, 2, {17, 0}},  // a refused distance held slot 0
        {{5, 9, 7, 20}, 3, {9, 7, 5, 20}},
        {{8}, 1, {8}},
        {{3, 1}, 0, {3, 1}},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, 15,
         {15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
        {{4, 26, 4, 0, 26, 13, 4}, 7, {26, 26, 13, 4, 4, 4, 0}},
    };
    for (const Case& c : cases) {
        HorseEntry horse;
        // Only the listed slots are filled and read back; the copy has no bounds check, so a case
        // may not list more values than the horse has slots.
        std::copy(c.slots.begin(), c.slots.end(), horse.abilityPoints.points.begin());
        sortAbilityPoints(horse, c.ratedRaceCount);
        const std::vector<std::int16_t> slots(horse.abilityPoints.points.begin(),
                                              horse.abilityPoints.points.begin() + c.sorted.size());
        EXPECT_EQ(slots, c.sorted) << "count " << c.ratedRaceCount;
    }
}

}  // namespace
}  // namespace qzm
