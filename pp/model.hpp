#pragma once
// The card of a past-performance data file, as read: its races in file order, each with today's
// data and its entries in file order, each with its history. Plain values; a field left empty in the
// file is an absent optional (or an empty text); nothing here is guessed or derived.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "pp/calls.hpp"
#include "pp/date.hpp"
#include "pp/values.hpp"

namespace qzm::pp {

// The layout's surface codes: D dirt, d inner dirt, T turf, t inner turf, s steeplechase, h hunt.
enum class Surface { Dirt, InnerDirt, Turf, InnerTurf, Steeplechase, Hunt, Other };

// The layout's race types: G1, G2, G3, N (stakes), A, R (starter allowance), T (starter handicap),
// C, CO (optional claiming), S (maiden special weight), M (maiden claiming), AO, MO, NO.
enum class RaceType {
    Grade1,
    Grade2,
    Grade3,
    NongradedStakes,
    Allowance,
    StarterAllowance,
    StarterHandicap,
    Claiming,
    OptionalClaiming,
    MaidenSpecialWeight,
    MaidenClaiming,
    AllowanceOptionalClaiming,
    MaidenOptionalClaiming,
    OptionalClaimingStakes,
    Other,  // a code the layout's list does not name; the text is in `raceTypeCode`
};

// Where the horse was at a call of a past race.
struct AtCall {
    std::optional<int> position;  // absent where the field is empty or holds a letter
    std::string positionCode;     // the letter where the horse missed the call (fell, pulled up...)
    std::optional<Lengths> beaten;      // the lengths behind the leader only
    std::optional<Lengths> leadMargin;  // the lead where the horse led, else the lengths behind
};

// A horse's record: starts, wins, places, shows and earnings, each absent where the field is empty.
struct Record {
    std::optional<int> starts;
    std::optional<int> wins;
    std::optional<int> places;
    std::optional<int> shows;
    std::optional<int> earnings;
};

struct Workout {
    int number = 1;  // 1 the most recent, as the layout numbers its workouts
    Date date;
    std::string track;
    std::optional<Distance> distance;
    std::optional<Time> time;  // its magnitude: the layout writes the fastest of the day negative
    bool fastestOfDay = false;
};

// One past race of the horse.
struct Paceline {
    int number = 1;  // 1 the most recent (the last race), as the layout numbers its pacelines
    Date date;
    std::string track;
    std::optional<int> raceNumber;
    std::optional<int> daysSincePrevious;
    std::string trackCondition;
    std::optional<Distance> distance;
    std::optional<Surface> surface;
    bool allWeather = false;
    std::optional<RaceType> raceType;
    std::string raceTypeCode;  // as written: "C", "AO"
    std::string raceClass;     // as written
    std::optional<int> claimingPrice;
    std::optional<int> lowestClaimingPrice;   // of the race
    std::optional<int> highestClaimingPrice;  // of the race
    std::optional<int> purse;
    std::optional<int> entrants;
    AtCall start;  // the start call; the layout's gate call is not read
    std::array<AtCall, allCalls.size()> calls{};  // by Call: first, second, stretch, finish
    std::optional<Time> fraction2f;
    std::optional<Time> fraction4f;
    std::optional<Time> fraction6f;
    std::optional<Time> fractionMile;
    std::optional<Time> finalTime;

    const AtCall& at(Call call) const { return calls[static_cast<std::size_t>(call)]; }
    AtCall& at(Call call) { return calls[static_cast<std::size_t>(call)]; }
    // The horse's finish: its position and lengths at the finish call.
    const AtCall& finish() const { return at(Call::Finish); }
};

struct Entry {
    int line = 0;  // of the file, from 1
    std::string programNumber;
    std::string name;
    std::optional<int> postPosition;
    std::string entryCode;  // A, B, C, F (the field) or S
    bool scratched = false;
    std::optional<int> claimingPrice;  // the horse's, in a claiming race
    std::optional<int> daysSinceLastRace;
    Record atDistance;  // at today's distance
    Record atTrack;     // at today's track
    Record turf;
    Record wet;
    Record lifetime;
    std::vector<Workout> workouts;    // those with a date, the most recent first
    std::vector<Paceline> pacelines;  // those with a date, the most recent first
};

// Today's race, from the first line of the race.
struct Race {
    int line = 0;  // of its first entry
    std::string track;
    Date date;
    int raceNumber = 0;
    Distance distance;
    std::optional<Surface> surface;
    bool allWeather = false;
    std::optional<RaceType> raceType;
    std::string raceTypeCode;
    std::string raceClass;
    std::optional<int> purse;
    std::optional<int> claimingPrice;
    std::vector<Entry> entries;  // in file order, the scratched ones included
};

struct Card {
    std::vector<Race> races;  // in the order of their first lines
};

// The code as the layout writes it: "D", "T", "G1", "AO"; empty for Other.
std::string_view surfaceCode(Surface surface);
std::string_view raceTypeCodeOf(RaceType type);

}  // namespace qzm::pp
