/*
 * Checks the software `Extended` arithmetic in two ways: against results worked out by hand, and
 * bit for bit against the processor's own extended type. The hand-worked tables go through
 * `expectStored`, which narrows each value to a float, so a test of 64-bit rounding must first
 * subtract the large part away. The hardware tests are compiled where QZM_HARDWARE_EXTENDED is 1.
 * They give both sides the same operands, first for single operations and then for the points
 * formulas.
 */
#include "ability/extended_precision.hpp"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "ability/ability_points.hpp"
#include "ability/tests/hardware_extended.hpp"
#include "ability/tests/practical_operands.hpp"

namespace qzm {
namespace {

using E = Extended;
constexpr float infinity = std::numeric_limits<float>::infinity();

// Compares bits because == takes +0 and -0 as equal and a NaN as unequal to itself. The sign of a
// zero counts here, while two NaNs match whatever their bits.
bool sameFloat(float a, float b)
{
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b) || (std::isnan(a) && std::isnan(b));
}

struct Case {
    const char* what;
    Extended value;
    float stored;
};

void expectStored(const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        const float value = stored(c.value);
        // EXPECT rather than ASSERT, so a wrong row is named by its `what` and the remaining rows
        // are still checked.
        EXPECT_TRUE(sameFloat(value, c.stored)) << c.what << ": " << value << " instead of " << c.stored;
    }
}

TEST(Extended, RoundsEachOperationToSixtyFourBitsTiesToEven)
{
    // Subtracting 1 at the end exposes how the sum before it was rounded. The 64-bit values are
    // 2^-63 apart just above 1 and 2^-64 apart just below, so half a step is 2^-64 upwards and
    // 2^-65 downwards. In the second row the sum lies midway between 1 + 2^-63 and 1 + 2^-62; the
    // latter is even, and taking 1 away leaves 2^-62.
    expectStored({
        {"1 + 2^-64 is half way: to the even 1", (E(1.0f) + E(0x1p-64f)) - E(1.0f), 0.0f},
        {"1 + 3 x 2^-64 is half way: to the even 1 + 2^-62", (E(1.0f) + E(0x3p-64f)) - E(1.0f), 0x1p-62f},
        {"1 + 2^-64 + 2^-127 lies above half way: up", (E(1.0f) + (E(0x1p-64f) + E(0x1p-127f))) - E(1.0f),
         0x1p-63f},
        {"1 - 2^-65 - 2^-128 lies below half way: down", (E(1.0f) - (E(0x1p-65f) + E(0x1p-128f))) - E(1.0f),
         -0x1p-64f},
        {"a product of two floats is exact", E(0x1.fffffep0f) * E(0x1.fffffep0f) - E(4.0f) + E(0x1p-21f), 0x1p-46f},
        {"an exact cancellation is +0", E(-0.2f) * E(3.0f) + E(0.2f) * E(3.0f), 0.0f},
        {"-0 plus -0 is -0", E(-0.0f) + E(-0.0f), -0.0f},
    });
}

TEST(Extended, IsStoredAsTheNearestFloatOfItsSixtyFourBitValue)
{
    // Two roundings take place, to 64 bits and then to a float. In the first row 2^-70 is under
    // half a step and drops out, which leaves the exact tie 1 + 2^-24 and so the even 1; rounding
    // the true sum once would give 1 + 2^-23.
    expectStored({
        {"1 + 2^-24 + 2^-70 is half way once rounded to 64 bits: the even float 1",
         (E(1.0f) + E(0x1p-24f)) + E(0x1p-70f), 1.0f},
        {"1 + 2^-24 + 2^-60 stays above half way", (E(1.0f) + E(0x1p-24f)) + E(0x1p-60f), 0x1.000002p0f},
        {"1.5 x 2^-149 is half way between two subnormals: the even one", E(0x1p-100f) * E(0x1.8p-49f),
         0x1p-148f},
        {"2^-151 is under half the smallest subnormal", E(0x1p-100f) * E(0x1p-51f), 0.0f},
        {"a negative value too small for a float is -0", E(-1e-30f) * E(1e-30f), -0.0f},
        {"2^128 is beyond the floats", E(0x1p127f) * E(2.0f), infinity},
        {"half a step above the largest float goes to the even infinity", E(0x1.fffffep127f) + E(0x1p103f),
         infinity},
        {"less than that stays the largest float", E(0x1.fffffep127f) + E(0x1p102f), 0x1.fffffep127f},
    });
}

TEST(Extended, RoundsToAWholeNumberTiesToEven)
{
    expectStored({
        {"2.5", roundToInteger(E(2.5f)), 2.0f},
        {"3.5", roundToInteger(E(3.5f)), 4.0f},
        {"-2.5", roundToInteger(E(-2.5f)), -2.0f},
        {"-0.5 keeps its sign", roundToInteger(E(-0.5f)), -0.0f},
        {"0.75", roundToInteger(E(0.75f)), 1.0f},
        {"just below one half", roundToInteger(E(0x1.fffffep-2f)), 0.0f},
        {"far below one half", roundToInteger(E(0x1p-70f)), 0.0f},
        {"-2.51", roundToInteger(E(-2.5f) - E(0.01f)), -3.0f},
        {"a float beyond 2^23 is whole", roundToInteger(E(1e10f)), 1e10f},
    });
    // Values outside the 16-bit range stop at its nearer end. Wrapping would turn 40000 into
    // -25536.
    EXPECT_EQ(saturatedInt16(roundToInteger(E(-3.4f))), -3);
    EXPECT_EQ(saturatedInt16(E(-40000)), -32768);
    EXPECT_EQ(saturatedInt16(E(40000)), 32767);
    EXPECT_EQ(saturatedInt16(E(-infinity)), -32768);
    EXPECT_EQ(saturatedInt16(E(-0.0f)), 0);
}

TEST(Extended, CarriesInfinitiesAndNotANumberAsTheFloatsDo)
{
    const float notANumber = std::numeric_limits<float>::quiet_NaN();
    expectStored({
        {"infinity minus infinity", E(infinity) - E(infinity), notANumber},
        {"infinity times zero", E(infinity) * E(0.0f), notANumber},
        {"infinity minus a large number", E(infinity) - E(1e30f), infinity},
        {"a negative infinity times 2", E(-infinity) * E(2), -infinity},
        {"not a number plus one", E(notANumber) + E(1), notANumber},
        {"a whole infinity", roundToInteger(E(-infinity)), -infinity},
    });
}

#if QZM_HARDWARE_EXTENDED

// Floats of every kind, mostly of moderate size and with short significands so that sums overlap,
// cancel and fall half way; now and then any bit pattern at all.
float randomOperand(std::mt19937& random)
{
    // One draw in eight reinterprets 32 random bits, which can yield NaN, infinities, zeros and
    // subnormals.
    if (random() % 8 == 0) {
        return std::bit_cast<float>(static_cast<std::uint32_t>(random()));
    }
    auto significand = static_cast<std::int32_t>((random() & 0xffffff) | 0x800000);
    // Clears the low 0 to 23 bits, so bit 23 survives and the significand cannot become zero. A
    // draw of 20 leaves four leading bits, a draw of 23 a pure power of two.
    significand &= ~((1 << (random() % 24)) - 1);
    // The exponent runs from -63 to 16, so magnitudes go from 2^-40 to just under 2^40.
    const float magnitude = std::ldexp(static_cast<float>(significand), static_cast<int>(random() % 80) - 63);
    return random() % 2 == 0 ? magnitude : -magnitude;
}

TEST(ExtendedOnThisMachine, EqualsTheHardwareOperationByOperation)
{
    using Wide = hardware::Wide;
    // The fixed seed repeats the same operands on each run, so a failure can be reproduced.
    std::mt19937 random(16);
    for (int i = 0; i < 300000; ++i) {
        const float a = randomOperand(random), b = randomOperand(random), c = randomOperand(random),
                    d = randomOperand(random);
        const Wide product = Wide{a} * Wide{b};
        const Wide sum = product + Wide{c};
        const Wide difference = sum - Wide{d} * Wide{c};
        const Extended ourProduct = E(a) * E(b);
        const Extended ourSum = ourProduct + E(c);
        const Extended ourDifference = ourSum - E(d) * E(c);
        // Every step is compared before it is stored, since narrowing to a float could hide a
        // wrong low bit.
        ASSERT_TRUE(hardware::same(ourProduct, hardware::fieldsOf(product))) << a << " * " << b;
        ASSERT_TRUE(hardware::same(ourSum, hardware::fieldsOf(sum))) << a << " * " << b << " + " << c;
        ASSERT_TRUE(hardware::same(ourDifference, hardware::fieldsOf(difference)))
            << a << " * " << b << " + " << c << " - " << d << " * " << c;
        // std::nearbyint follows the current rounding mode, so this relies on the default, nearest
        // with ties to even.
        ASSERT_TRUE(hardware::same(roundToInteger(ourDifference), hardware::fieldsOf(std::nearbyint(difference))));
        ASSERT_TRUE(hardware::same(stored(ourDifference), static_cast<float>(difference)));
    }
}

TEST(ExtendedFormulas, EqualTheHardwareForEveryTypedLengthAndTime)
{
    for (float atFour : practical::fourFurlongSeconds()) {
        for (float lengths : practical::typedLengths()) {
            ASSERT_TRUE(hardware::same(earlyPaceTimeFor(lengths, atFour), hardware::earlyPaceTime(lengths, atFour)))
                << lengths << " lengths behind at " << atFour;
        }
    }
    for (int divisor : {1, 2}) {
        for (float gained : practical::lengthsGained(divisor)) {
            // The reference formula is for losses, so gains of zero or more are skipped. It turns
            // -2.5 into -2.51 and rounds to -3, where -2.5 itself would tie to -2.
            if (gained < 0) {
                ASSERT_EQ(gainPointsFor(gained), hardware::gainPointsForLoss(gained)) << gained;
            }
        }
    }
}

// The late fractions with every gain and pace point, in a sample that takes each late fraction with
// each gain once, the pace points turning.
TEST(ExtendedFormulas, EqualTheHardwareForASampleOfTheTypedLateFractions)
{
    const std::vector<std::int16_t> pacePoints = practical::pacePoints();
    std::size_t turn = 0;
    for (int divisor : {1, 2}) {
        const std::vector<std::int16_t> gainPoints = practical::gainPoints(divisor);
        for (float lateFraction : practical::lateFractions(divisor)) {
            for (std::int16_t gain : gainPoints) {
                // The turn is not reset between fractions or divisors. The list must not be empty,
                // or the modulo would divide by zero.
                const std::int16_t pace = pacePoints[turn++ % pacePoints.size()];
                ASSERT_TRUE(hardware::same(adjustedLateFractionFor(lateFraction, gain, pace),
                                           hardware::adjustedLateFraction(lateFraction, gain, pace)))
                    << lateFraction << " " << gain << " " << pace;
            }
        }
    }
}

// Late fractions that land on a band edge, and the few floats either side, with every gain and pace.
TEST(ExtendedFormulas, EqualTheHardwareAtTheBandEdges)
{
    // 26 edges, 51 gains, 10 pace points and 17 neighbouring floats make 225,420 cases.
    for (const auto& [lateFraction, gain, pace] : practical::bandEdgeCases(8)) {
        ASSERT_TRUE(hardware::same(adjustedLateFractionFor(lateFraction, gain, pace),
                                   hardware::adjustedLateFraction(lateFraction, gain, pace)))
            << lateFraction << " " << gain << " " << pace;
    }
}

TEST(ExtendedFormulas, EqualTheHardwareForRandomOperands)
{
    std::mt19937 random(1016);
    for (int i = 0; i < 200000; ++i) {
        const float a = randomOperand(random), b = randomOperand(random);
        // Keeps the low 16 bits of the draw, so gains span the whole int16 range.
        const auto gain = static_cast<std::int16_t>(random());
        const auto pace = static_cast<std::int16_t>(random() % 10);
        ASSERT_TRUE(hardware::same(earlyPaceTimeFor(a, b), hardware::earlyPaceTime(a, b))) << a << " " << b;
        ASSERT_TRUE(
            hardware::same(adjustedLateFractionFor(a, gain, pace), hardware::adjustedLateFraction(a, gain, pace)))
            << a << " " << gain << " " << pace;
        const float loss = -std::fabs(a);
        // False for -0 and for NaN, which skips both. Huge losses stay in and test the floor: a
        // loss of 2^20 must give -32768.
        if (loss < 0) {
            ASSERT_EQ(gainPointsFor(loss), hardware::gainPointsForLoss(loss)) << loss;
        }
    }
}

#endif

}  // namespace
}  // namespace qzm
