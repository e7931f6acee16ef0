#pragma once
// The results of a race as rows of comma-separated values for a spreadsheet: fields quoted where
// they must be, doubled double quotes inside, CR LF after every row, and the card's code page 437
// texts in UTF-8 whatever the locale, so that a spreadsheet shows the names as typed.
#include <initializer_list>
#include <string>
#include <string_view>

#include "card/race_card.hpp"

namespace qzm {

// The field as it stands in a row: in double quotes, its own doubled, when it holds a comma, a
// double quote or a line end (or starts or ends with a blank, which some readers drop); else as it is.
std::string csvField(std::string_view text);
// The fields given, each through csvField, parted by commas and ended by CR LF.
std::string csvRow(std::initializer_list<std::string_view> fields);

// The names of the columns, the first row of a new file.
std::string csvHeader();
// One row per horse in the order entered: track, date, race number, today's distance code and its
// name, horse, the ability points of the first and the second slot (empty where the horse has no race
// rated there), early speed points, form points and the rating (Q, U or NQ).
std::string csvRaceRows(const RaceCard& card);

}  // namespace qzm
