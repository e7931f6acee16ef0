#pragma once
// The numbers of the layout's fields, read exactly: integers, and decimals of at most two places as
// hundredths. Blanks around a number are allowed; anything else makes it not a number.
#include <cstdint>
#include <optional>
#include <string_view>

namespace qzm::pp {

// Magnitudes up to 999,999,999: the layout's widest number field has nine digits.
inline constexpr std::int32_t largestFieldNumber = 999'999'999;

// "-12", "1760", " 7 ".
std::optional<std::int32_t> readInteger(std::string_view text);

// "46.2" is 4620, "-34.8" is -3480, ".5" is 50, "3" is 300; "1.125" is not of the layout.
std::optional<std::int32_t> readHundredths(std::string_view text);

}  // namespace qzm::pp
