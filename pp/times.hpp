#pragma once
// Times and lengths of the file as the dialogue types them: the file gives seconds and hundredths,
// the method types seconds and fifths; lengths are typed as decimals.
#include <cstdint>
#include <string>

namespace qzm::pp {

// A time in hundredths of a second as typed in seconds and fifths: rounded to the nearest fifth, a
// half up, carrying into the second (7023 is "70.1", 7010 is "70.1", 7095 is "71.0").
std::string fifthsText(std::int32_t hundredths);

// A time as the file writes it, seconds and two decimals, so that it is not read as fifths (4620 is
// "46.20", 7000 is "70.00").
std::string secondsText(std::int32_t hundredths);

// Hundredths as the file writes them, lengths as typed: the whole part and no more decimals than
// they need (150 is "1.5", 25 is "0.25", 300 is "3").
std::string hundredthsText(std::int32_t hundredths);

}  // namespace qzm::pp
