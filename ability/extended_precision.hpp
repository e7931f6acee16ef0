#pragma once
// The arithmetic that the points depend on: every stored value is a float, and a formula of several
// operations is worked out with a 64-bit significand from its float operands and rounded once.
#include <limits>

namespace qzm {

using Extended = long double;

static_assert(std::numeric_limits<Extended>::digits == 64,
              "qzm needs long double with a 64-bit significand (x87 extended precision): with any other "
              "long double the ability points would differ at the band edges");

// One rounding of an extended result to the float that stores it.
inline float stored(Extended value) { return static_cast<float>(value); }

}  // namespace qzm
