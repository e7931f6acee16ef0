#pragma once
// The menu of the twelve distance codes, shown for today's race and for each past race rated.
#include "console/console.hpp"

namespace qzm {

// Six lines from column 20.
void showDistanceMenu(Console& console);

}  // namespace qzm
