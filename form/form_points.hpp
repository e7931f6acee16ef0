#pragma once
// The form points, entered from the questionnaire: the Big Win, the Improving Horse and the Declining
// Horse. Inside form/ only.
#include <string_view>

#include "card/race_card.hpp"
#include "console/console.hpp"
#include "form/questionnaire.hpp"

namespace qzm {

FormVerdict checkBigWin(Console& console, std::string_view name, HorseRating& rating);
FormVerdict checkDecline(Console& console, std::string_view name, HorseRating& rating);
FormVerdict settleFormPoints(Console& console, std::string_view name, HorseRating& rating);

}  // namespace qzm
