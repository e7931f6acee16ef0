#pragma once
// The form analysis: the questionnaire that qualifies a horse on form, and its form points.
#include <cstdint>
#include <string_view>

#include "console/console.hpp"
#include "card/race_card.hpp"

namespace qzm {

enum class FormVerdict { RateAbility, NotQualified };

struct FormState {
    std::int16_t todaySurface = 0;     // 1 dirt, 2 turf
    std::int16_t lastRaceSurface = 0;  // 1 dirt, 2 turf
    bool dirtRecheckUsed = false;
};

// Runs the questionnaire for the horse from its first question, with a fresh FormState.
FormVerdict analyseForm(Console& console, std::string_view name, HorseRating& rating);

// The form points, entered from the questionnaire.
FormVerdict checkBigWin(Console& console, std::string_view name, HorseRating& rating);
FormVerdict checkDecline(Console& console, std::string_view name, HorseRating& rating);
FormVerdict settleFormPoints(Console& console, std::string_view name, HorseRating& rating);

}  // namespace qzm
