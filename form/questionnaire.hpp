#pragma once
// The form analysis: the questionnaire that qualifies a horse on form and, through the form points,
// what it is worth. The one header of form/ for the parts above it.
#include "card/race_card.hpp"
#include "console/console.hpp"

namespace qzm {

enum class FormVerdict { RateAbility, NotQualified };

// Runs the questionnaire for the horse from its first question; sets the horse's form rating and
// form points, and keeps in the rating what the questions learn on the way.
FormVerdict analyseForm(Console& console, HorseEntry& horse, HorseRating& rating);

}  // namespace qzm
