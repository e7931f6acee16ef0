/*
 * Prints the distance codes in two columns, 1 to 6 on the left and 7 to 12 on the right; the
 * numbers must agree with the cases of ratedDistanceProfile, or an answer would be rated as
 * another distance.
 */
#include "ability/distance_menu.hpp"

#include "console/dialogue.hpp"

namespace qzm {

void showDistanceMenu(Console& console)
{
    // The inner blanks keep the right-hand column aligned.
    lineFrom(console, 20, {"1>  4 1/2 furlongs        7>  1 mile"});
    lineFrom(console, 20, {"2>  5 furlongs            8>  1 mile 70 yds."});
    lineFrom(console, 20, {"3>  5 1/2 furlongs        9>  1 1/16 miles"});
    lineFrom(console, 20, {"4>  6 furlongs           10>  1 1/8 miles"});
    lineFrom(console, 20, {"5>  6 1/2 furlongs       11>  1 1/4 miles"});
    lineFrom(console, 20, {"6>  7 furlongs           12>  1 1/2 miles"});
}

}  // namespace qzm
