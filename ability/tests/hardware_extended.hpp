#pragma once
// The extended formulas of the points worked out by the hardware's own extended type, where it has
// a 64-bit significand (x86): the yardstick that `Extended` must equal bit for bit. Elsewhere
// QZM_HARDWARE_EXTENDED is 0 and nothing is declared.
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "ability/extended_precision.hpp"

#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64
#define QZM_HARDWARE_EXTENDED 1
#else
#define QZM_HARDWARE_EXTENDED 0
#endif

#if QZM_HARDWARE_EXTENDED
namespace qzm::hardware {

using Wide = long double;
constexpr float fifth = 0.2f;

inline std::int16_t gainPointsForLoss(float lengthsGained)
{
    const Wide rounded = std::nearbyint(Wide{lengthsGained} - Wide{0.01f});
    return static_cast<std::int16_t>(rounded < -32768 ? Wide{-32768} : rounded);
}

inline float earlyPaceTime(float lengthsAtFour, float fourFurlongSeconds)
{
    return static_cast<float>(Wide{fifth} * Wide{lengthsAtFour} + Wide{fourFurlongSeconds});
}

inline float adjustedLateFraction(float lateFraction, std::int16_t gainPoints, std::int16_t pacePoints)
{
    return static_cast<float>((Wide{lateFraction} - static_cast<Wide>(gainPoints) * Wide{fifth}) +
                              static_cast<Wide>(pacePoints) * Wide{fifth});
}

// The hardware's value in the fields of `Extended`, to compare results before they are stored.
inline Extended fieldsOf(Wide value)
{
    unsigned char bytes[sizeof(Wide)]{};
    std::memcpy(bytes, &value, sizeof value);
    Extended fields;
    std::memcpy(&fields.significand, bytes, 8);
    const int signAndExponent = bytes[8] | bytes[9] << 8;
    fields.negative = (signAndExponent & 0x8000) != 0;
    const int biasedExponent = signAndExponent & 0x7fff;
    if (biasedExponent == 0x7fff) {
        fields.kind = fields.significand << 1 != 0 ? Extended::Kind::NotANumber : Extended::Kind::Infinite;
        fields.significand = 0;
    } else {
        fields.exponent = fields.significand == 0 ? 0 : biasedExponent - 16383 - 63;
    }
    return fields;
}

inline bool same(const Extended& a, const Extended& b)
{
    if (a.kind != b.kind) {
        return false;
    }
    if (a.kind == Extended::Kind::NotANumber) {
        return true;
    }
    return a.negative == b.negative && a.significand == b.significand && a.exponent == b.exponent;
}

// The same float: the same bits, or both not a number (whose bits the formulas never pass on).
inline bool same(float a, float b)
{
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b) || (std::isnan(a) && std::isnan(b));
}

}  // namespace qzm::hardware
#endif
