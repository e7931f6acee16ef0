#pragma once
// The arithmetic that the points depend on: every stored value is a float, and a formula of several
// operations is worked out with a 64-bit significand from its float operands and rounded once to the
// float that stores it. The formulas were made on machines whose extended type has a 64-bit
// significand, and a different rounding moves the points at the band edges, so `Extended` does that
// arithmetic itself, in integers, and gives the same bits on every machine: each operation is exact
// and then rounded to 64 bits, to nearest with ties to even.
//
// The values that occur are sums and products of a few floats and small integers: their exponents
// stay far inside the extended range, so neither overflow nor gradual underflow is modelled within
// it (they happen, as on those machines, when the result is stored as a float).
#include <cstdint>

namespace qzm {

struct Extended {
    enum class Kind : std::uint8_t { Finite, Infinite, NotANumber };

    Kind kind = Kind::Finite;
    bool negative = false;
    // A finite value is significand x 2^exponent; the significand's top bit is set unless it is 0.
    std::uint64_t significand = 0;
    int exponent = 0;

    Extended() = default;
    explicit Extended(float value);  // exact
    explicit Extended(int value);    // exact
};

Extended operator+(Extended a, Extended b);
Extended operator-(Extended a, Extended b);
Extended operator*(Extended a, Extended b);

// The nearest whole number, ties to even (the sign of a zero result is kept).
Extended roundToInteger(Extended value);

// One rounding of an extended result to the float that stores it, to nearest with ties to even.
float stored(Extended value);

// A whole number as a 16-bit integer, held at the nearer end of its range when it lies beyond.
std::int16_t saturatedInt16(Extended wholeNumber);

}  // namespace qzm
