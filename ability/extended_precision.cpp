#include "ability/extended_precision.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <utility>

namespace qzm {
namespace {

// 128 bits hold the product of two significands exactly, and an aligned sum with bits to spare.
__extension__ typedef unsigned __int128 Wide;

constexpr std::uint64_t topBit = std::uint64_t{1} << 63;

Extended zero(bool negative)
{
    Extended value;
    value.negative = negative;
    return value;
}

Extended special(Extended::Kind kind, bool negative)
{
    Extended value;
    value.kind = kind;
    value.negative = negative;
    return value;
}

int leadingZeros(Wide bits)
{
    const auto high = static_cast<std::uint64_t>(bits >> 64);
    return high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<std::uint64_t>(bits));
}

// magnitude x 2^exponent, magnitude not 0, rounded to a 64-bit significand, to nearest, ties to even.
Extended rounded(bool negative, Wide magnitude, int exponent)
{
    const int shift = leadingZeros(magnitude);
    magnitude <<= shift;
    exponent -= shift;
    auto kept = static_cast<std::uint64_t>(magnitude >> 64);
    const auto rest = static_cast<std::uint64_t>(magnitude);
    if (rest > topBit || (rest == topBit && (kept & 1) != 0)) {
        ++kept;
        if (kept == 0) {  // rounded up to the next power of two
            kept = topBit;
            ++exponent;
        }
    }
    Extended value;
    value.negative = negative;
    value.significand = kept;
    value.exponent = exponent + 64;
    return value;
}

Extended normalised(bool negative, std::uint64_t magnitude, int exponent)
{
    if (magnitude == 0) {
        return zero(negative);
    }
    return rounded(negative, magnitude, exponent);  // exact: it fits 64 bits
}

bool isZero(const Extended& value) { return value.kind == Extended::Kind::Finite && value.significand == 0; }

// significand / 2^dropped, rounded to nearest, ties to even; `dropped` is 1 to 64.
Wide roundedShift(std::uint64_t significand, int dropped)
{
    Wide kept = Wide{significand} >> dropped;
    const Wide rest = Wide{significand} & ((Wide{1} << dropped) - 1);
    const Wide half = Wide{1} << (dropped - 1);
    if (rest > half || (rest == half && (kept & 1) != 0)) {
        ++kept;
    }
    return kept;
}

}  // namespace

Extended::Extended(float value)
{
    const auto bits = std::bit_cast<std::uint32_t>(value);
    negative = (bits >> 31) != 0;
    const int biasedExponent = static_cast<int>((bits >> 23) & 0xff);
    const std::uint32_t fraction = bits & 0x7fffff;
    if (biasedExponent == 0xff) {
        kind = fraction != 0 ? Kind::NotANumber : Kind::Infinite;
        return;
    }
    *this = biasedExponent == 0 ? normalised(negative, fraction, -149)
                                : normalised(negative, fraction | 0x800000, biasedExponent - 150);
}

Extended::Extended(int value)
{
    const auto wide = static_cast<std::int64_t>(value);
    *this = normalised(wide < 0, static_cast<std::uint64_t>(wide < 0 ? -wide : wide), 0);
}

Extended operator+(Extended a, Extended b)
{
    using Kind = Extended::Kind;
    if (a.kind == Kind::NotANumber || b.kind == Kind::NotANumber) {
        return special(Kind::NotANumber, false);
    }
    if (a.kind == Kind::Infinite || b.kind == Kind::Infinite) {
        if (a.kind == b.kind && a.negative != b.negative) {
            return special(Kind::NotANumber, true);
        }
        return a.kind == Kind::Infinite ? a : b;
    }
    if (b.significand == 0) {
        return a.significand == 0 ? zero(a.negative && b.negative) : a;
    }
    if (a.significand == 0) {
        return b;
    }
    if (b.exponent > a.exponent || (b.exponent == a.exponent && b.significand > a.significand)) {
        std::swap(a, b);  // a is the larger in magnitude
    }

    // The smaller is aligned to the larger with 62 bits below the larger's last one: that holds it
    // exactly unless it lies wholly below them, where any bits shifted out are remembered.
    const Wide larger = Wide{a.significand} << 62;
    const Wide smallerBits = Wide{b.significand} << 62;
    const int distance = a.exponent - b.exponent;
    Wide smaller = 0;
    bool inexact = true;
    if (distance < 128) {
        smaller = smallerBits >> distance;
        inexact = (smallerBits & ((Wide{1} << distance) - 1)) != 0;
    }
    const bool sameSign = a.negative == b.negative;
    Wide sum = sameSign ? larger + smaller : larger - smaller;
    int exponent = a.exponent - 62;
    if (inexact) {
        // The exact sum lies strictly between this one and the next step toward the lost bits' side;
        // one more bit, set to its half, stands for it and can never look like a tie.
        sum = sameSign ? (sum << 1) + 1 : (sum << 1) - 1;
        --exponent;
    }
    if (sum == 0) {
        return zero(false);  // an exact cancellation is +0 when rounding to nearest
    }
    return rounded(a.negative, sum, exponent);
}

Extended operator-(Extended a, Extended b)
{
    b.negative = !b.negative;
    return a + b;
}

Extended operator*(Extended a, Extended b)
{
    using Kind = Extended::Kind;
    const bool negative = a.negative != b.negative;
    if (a.kind == Kind::NotANumber || b.kind == Kind::NotANumber) {
        return special(Kind::NotANumber, false);
    }
    if (a.kind == Kind::Infinite || b.kind == Kind::Infinite) {
        return isZero(a) || isZero(b) ? special(Kind::NotANumber, true) : special(Kind::Infinite, negative);
    }
    if (a.significand == 0 || b.significand == 0) {
        return zero(negative);
    }
    return rounded(negative, Wide{a.significand} * b.significand, a.exponent + b.exponent);
}

Extended roundToInteger(Extended value)
{
    if (value.kind != Extended::Kind::Finite || value.significand == 0 || value.exponent >= 0) {
        return value;  // already whole
    }
    if (value.exponent < -64) {
        return zero(value.negative);  // below one half
    }
    const Wide whole = roundedShift(value.significand, -value.exponent);
    return normalised(value.negative, static_cast<std::uint64_t>(whole), 0);
}

float stored(Extended value)
{
    if (value.kind == Extended::Kind::NotANumber) {
        return std::numeric_limits<float>::quiet_NaN();
    }
    const float sign = value.negative ? -1.0f : 1.0f;
    if (value.kind == Extended::Kind::Infinite) {
        return sign * std::numeric_limits<float>::infinity();
    }
    if (value.significand == 0) {
        return sign * 0.0f;
    }
    // The float's step near the value: 24 significant bits, and 2^-149 below the normal floats.
    const int top = value.exponent + 63;  // the value lies in [2^top, 2^(top + 1))
    const int step = std::max(top - 23, -149);
    const int dropped = step - value.exponent;  // at least 40
    Wide kept = 0;
    if (dropped <= 64) {
        kept = roundedShift(value.significand, dropped);
    }  // else below half a step: zero
    // At most 2^24 steps, so exact as a float; beyond the float range ldexp gives the infinity.
    return sign * std::ldexp(static_cast<float>(kept), step);
}

std::int16_t saturatedInt16(Extended wholeNumber)
{
    if (wholeNumber.kind == Extended::Kind::NotANumber || isZero(wholeNumber)) {
        return 0;
    }
    std::uint64_t magnitude = std::numeric_limits<std::uint64_t>::max();  // infinite, or 2^63 and more
    if (wholeNumber.kind == Extended::Kind::Finite && wholeNumber.exponent < 0) {
        magnitude = wholeNumber.exponent < -63 ? 0 : wholeNumber.significand >> -wholeNumber.exponent;
    }
    if (wholeNumber.negative) {
        return magnitude >= 32768 ? std::int16_t{-32768} : static_cast<std::int16_t>(-static_cast<int>(magnitude));
    }
    return magnitude >= 32767 ? std::int16_t{32767} : static_cast<std::int16_t>(magnitude);
}

}  // namespace qzm
