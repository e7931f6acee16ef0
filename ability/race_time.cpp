/*
 * Converts typed race times into seconds that can be subtracted, and decides how each distance
 * code is treated. ratedDistanceProfile is the one switch over the codes: the question loop reads
 * its wording, equivalentTime its table and abilityPointsForRace its divisor. The equivalent has
 * to be looked up before fifthsToSeconds is applied, because the tables are keyed by times as
 * typed.
 */
#include "ability/race_time.hpp"

#include <cmath>

#include "ability/equivalent_time_tables.hpp"

namespace qzm {

float fifthsToSeconds(float fifths)
{
    const float wholeSeconds = std::floor(fifths);
    const float fifthsDigit = fifths - wholeSeconds;
    // A fifth is typed as 0.1 but lasts 0.2 seconds, hence the doubling: 69.2 splits into 69 and
    // 0.2 and gives 69.4.
    const float fractionOfSecond = fifthsDigit * 2.0f;
    return wholeSeconds + fractionOfSecond;
}

float equivalentTime(DistanceCode code, float secondTime)
{
    // A distance without a table has an empty span, so the loop is skipped. With code 2, 58.1
    // finds 70.3.
    for (const EquivalentTime& entry : ratedDistanceProfile(code).equivalents) {
        if (entry.typed == secondTime) {
            return entry.sixFurlongs;
        }
    }
    return secondTime;
}

namespace {

constexpr std::string_view finalTimePrompt = "Time at end of race (in seconds and fifths)";
constexpr std::string_view sixFurlongTimePrompt = "Time after 6 furlongs (in seconds and fifths)";
constexpr std::string_view mileTimePrompt = "Time after a mile (in seconds and fifths)";

constexpr std::string_view atEndOfRace = "at end of race";
constexpr std::string_view afterSixFurlongs = "after 6 furlongs";
constexpr std::string_view afterAMile = "after a mile";

RatedDistanceProfile refused(std::string_view message)
{
    RatedDistanceProfile profile;
    profile.refusal = message;
    return profile;
}

// The braces fill the fields by position; several are string views, so swapped arguments would
// still compile.
RatedDistanceProfile rated(std::string_view prompt, std::span<const EquivalentTime> equivalents, int divisor,
                           std::string_view label)
{
    return RatedDistanceProfile{true, {}, prompt, equivalents, divisor, label};
}

}  // namespace

RatedDistanceProfile ratedDistanceProfile(DistanceCode code)
{
    switch (code) {
    case 1: return refused("Don't use such a short race -- choose another...");
    case 2: return rated(finalTimePrompt, fiveFurlongEquivalents(), 1, atEndOfRace);
    case 3: return rated(finalTimePrompt, fiveAndAHalfFurlongEquivalents(), 1, atEndOfRace);
    case 4: return rated(finalTimePrompt, {}, 1, atEndOfRace);
    case 5: return rated(finalTimePrompt, sixAndAHalfFurlongEquivalents(), 1, atEndOfRace);
    case 6: return rated(finalTimePrompt, sevenFurlongEquivalents(), 1, atEndOfRace);
    // These share one profile: the second time is itself taken at 6 furlongs and needs no table.
    case 7:
    case 8:
    case 9:
    case 10: return rated(sixFurlongTimePrompt, {}, 1, afterSixFurlongs);
    // The mile call comes 8 - 4 = 4 furlongs after the first, so the divisor 2 brings time and
    // gain back to a two-furlong scale.
    case 11: return rated(mileTimePrompt, {}, 2, afterAMile);
    case 12: return refused("Don't use such a long race -- choose another...");
    default: return refused("There is no such distance -- choose another...");
    }
}

}  // namespace qzm
