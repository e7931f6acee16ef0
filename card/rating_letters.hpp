#pragma once
// The form ratings by the letters that the table and the report show, short for tables of them.
#include "card/race_card.hpp"

namespace qzm {

inline constexpr FormRating Q = FormRating::Qualified;
inline constexpr FormRating U = FormRating::PassedOn;
inline constexpr FormRating NQ = FormRating::NotQualified;

}  // namespace qzm
