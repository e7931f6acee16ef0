#pragma once
// What the ability rating reads of a past race, by its distance: the code typed, the call that stands
// at 4 furlongs, and the time and call of the second point (the finish, 6 furlongs or the mile).
#include <cstdint>
#include <optional>

#include "card/race_card.hpp"
#include "pp/calls.hpp"

namespace qzm::pp {

// The leader's times of a past race that the rating types.
enum class Fraction : std::uint8_t { FourFurlongs, SixFurlongs, Mile, Final };

struct RatedDistance {
    DistanceCode code = 0;
    Call callAtFour = Call::First;
    Fraction secondTime = Fraction::Final;
    Call secondCall = Call::Finish;
};

// For a distance that is exactly one of the rated codes, 2 to 11, and has a call at 4 furlongs (5
// and 5 1/2 furlongs have none); nothing for any other.
std::optional<RatedDistance> ratedDistance(std::int32_t yards);

}  // namespace qzm::pp
