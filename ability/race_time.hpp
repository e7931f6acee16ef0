#pragma once
// Race times as typed (seconds and fifths: 69.2 is 69 2/5 seconds), the six-furlong equivalents of
// final times at the shorter sprint distances, and what each distance of the menu means for a
// rated past race.
#include <span>
#include <string_view>

#include "ability/equivalent_time_tables.hpp"
#include "card/race_card.hpp"

namespace qzm {

// Decimal seconds of a time in seconds and fifths; the first decimal digit is not checked, so 46.7
// gives 47.4.
float fifthsToSeconds(float fifths);

// The second time that the rating uses: its six-furlong equivalent where the distance has a table and
// the time is one of its entries (looked up by exact equality, converted once), else the time itself.
float equivalentTime(DistanceCode code, float secondTime);

// What a distance of the menu means for a past race being rated.
struct RatedDistanceProfile {
    bool rated = false;
    std::string_view refusal;           // for a distance that is not rated
    std::string_view secondTimePrompt;  // the time asked after the 4-furlong time
    std::span<const EquivalentTime> equivalents;  // empty: the second time is used as typed
    int lateFractionDivisor = 1;        // 2 where the late fraction spans four furlongs
    std::string_view secondCallLabel;   // follows "Lengths behind leader "
};

// Every code has a profile: those that are not distances of the menu are refused too.
RatedDistanceProfile ratedDistanceProfile(DistanceCode code);

}  // namespace qzm
