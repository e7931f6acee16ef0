#pragma once
// The form points, entered from the questionnaire: the Big Win, the Improving Horse and the Declining
// Horse. Inside form/ only.
#include "card/race_card.hpp"
#include "console/console.hpp"
#include "form/questionnaire.hpp"

namespace qzm {

FormVerdict checkBigWin(Console& console, HorseEntry& horse, HorseRating& rating);
FormVerdict checkDecline(Console& console, HorseEntry& horse, HorseRating& rating);
FormVerdict settleFormPoints(Console& console, HorseEntry& horse, HorseRating& rating);

}  // namespace qzm
