#include "pp/layout.hpp"

#include <algorithm>
#include <array>

namespace qzm::pp {

namespace {

using enum FieldKind;

// A record's four fields after its starts.
constexpr std::array<LayoutField, 4> recordRest(const LayoutField& starts, std::string_view wins,
                                                std::string_view places, std::string_view shows,
                                                std::string_view earnings)
{
    return {{{starts.first + 1, 1, Integer, wins},
             {starts.first + 2, 1, Integer, places},
             {starts.first + 3, 1, Integer, shows},
             {starts.first + 4, 1, Integer, earnings}}};
}

constexpr auto distanceRecord = recordRest(field::distanceStarts, "wins at today's distance",
                                           "places at today's distance", "shows at today's distance",
                                           "earnings at today's distance");
constexpr auto trackRecord = recordRest(field::trackStarts, "wins at today's track", "places at today's track",
                                        "shows at today's track", "earnings at today's track");
constexpr auto turfRecord = recordRest(field::turfStarts, "turf wins", "turf places", "turf shows", "turf earnings");
constexpr auto wetRecord = recordRest(field::wetStarts, "wet wins", "wet places", "wet shows", "wet earnings");
constexpr auto lifetimeRecord = recordRest(field::lifetimeStarts, "lifetime wins", "lifetime places",
                                           "lifetime shows", "lifetime earnings");

using namespace field;

constexpr std::array fields = {
    track, date, raceNumber, postPosition, entry, distance, surface, raceType, raceClass, purse, claimingPrice,
    horseClaimingPrice, allWeather, programNumber, horseName,
    distanceStarts, distanceRecord[0], distanceRecord[1], distanceRecord[2], distanceRecord[3],
    trackStarts, trackRecord[0], trackRecord[1], trackRecord[2], trackRecord[3],
    turfStarts, turfRecord[0], turfRecord[1], turfRecord[2], turfRecord[3],
    wetStarts, wetRecord[0], wetRecord[1], wetRecord[2], wetRecord[3],
    lifetimeStarts, lifetimeRecord[0], lifetimeRecord[1], lifetimeRecord[2], lifetimeRecord[3],
    workoutDate, workoutTime, workoutTrack, workoutDistance, daysSinceLastRace,
    pacelineDate, pacelineDaysSincePrevious, pacelineTrack, pacelineRaceNumber, pacelineTrackCondition,
    pacelineDistance, pacelineSurface, pacelineEntrants, pacelineRaceClass, pacelineClaimingPrice, pacelinePurse,
    startPosition, firstCallPosition, secondCallPosition, stretchPosition, finishPosition,
    startLeadMargin, startBeaten, firstCallLeadMargin, firstCallBeaten, secondCallLeadMargin, secondCallBeaten,
    stretchLeadMargin, stretchBeaten, finishLeadMargin, finishBeaten,
    fraction2f, fraction4f, fraction6f, fractionMile, finalTime,
    pacelineRaceType, pacelineLowestClaimingPrice, pacelineHighestClaimingPrice, pacelineAllWeather,
};

// In field order, none overlapping another, all within the line: the reader walks them once.
constexpr bool inFieldOrder()
{
    int next = 1;
    for (const LayoutField& f : fields) {
        if (f.first < next || f.count < 1 || f.last() > layoutFieldCount) {
            return false;
        }
        next = f.last() + 1;
    }
    return true;
}
static_assert(inFieldOrder());

}  // namespace

std::span<const LayoutField> layoutFields() { return fields; }

const LayoutField* layoutFieldOf(int number)
{
    const auto found = std::upper_bound(fields.begin(), fields.end(), number,
                                        [](int n, const LayoutField& f) { return n < f.first; });
    if (found == fields.begin()) {
        return nullptr;
    }
    const LayoutField& f = *(found - 1);
    return number <= f.last() ? &f : nullptr;
}

std::string fieldName(int number)
{
    const LayoutField* f = layoutFieldOf(number);
    if (f == nullptr) {
        return "";
    }
    std::string name(f->meaning);
    if (f->count == workoutsPerLine) {
        name += " of workout " + std::to_string(number - f->first + 1);
    } else if (f->count == pacelinesPerLine) {
        name += " of paceline " + std::to_string(number - f->first + 1);
    }
    return name;
}

}  // namespace qzm::pp
