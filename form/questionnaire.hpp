#pragma once
// The form analysis: the questionnaire that qualifies a horse on form and, through the form points,
// what it is worth. The one header of form/ for the parts above it.
#include <string_view>

#include "card/race_card.hpp"
#include "console/console.hpp"

namespace qzm {

enum class FormVerdict { RateAbility, NotQualified };

// Runs the questionnaire for the horse from its first question; sets the rating's form rating and
// form points.
FormVerdict analyseForm(Console& console, std::string_view name, HorseRating& rating);

}  // namespace qzm
