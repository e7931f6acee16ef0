#pragma once
// The records of the race being handicapped: the race card with one entry per horse, which the steps
// of the rating fill as they go, and the working record that the steps keep for the horse being rated.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qzm {

inline constexpr int maxHorsesPerRace = 15;
inline constexpr int maxRatedRacesPerHorse = 15;

// A code of the distance menu, 1 to 12; stored as typed, whatever its value.
using DistanceCode = std::int16_t;

// How a horse came through the form analysis; None until the horse is finished.
enum class FormRating { None, Qualified, PassedOn, NotQualified };

// The rating as the table and the report show it: " Q", " U" or "NQ"; empty for None.
constexpr std::string_view formRatingText(FormRating rating)
{
    switch (rating) {
    case FormRating::None: return "";
    case FormRating::Qualified: return " Q";
    case FormRating::PassedOn: return " U";
    case FormRating::NotQualified: return "NQ";
    }
    return "";
}

// A horse's ability points, one slot per past race rated, counted from 0, in the order rated until
// they are sorted best first.
struct AbilitySlots {
    std::array<std::int16_t, maxRatedRacesPerHorse> points{};
    // The slots that hold the points of a race rated; a pass whose distance was refused fills none.
    // Once sorted, they are the first ones (no race is worth less than the 0 of an empty slot).
    std::int16_t racesRated = 0;

    struct BestTwo {
        std::int16_t best = 0;
        std::int16_t second = 0;
    };
    // The first two slots: once sorted, the two best races.
    BestTwo bestTwo() const { return {points[0], points[1]}; }
};

// One horse of the race and all that the rating gives it: the form analysis sets its form rating and
// form points, the ability rating its slots, the early speed step its early speed points.
struct HorseEntry {
    std::string name;  // in capitals
    AbilitySlots abilityPoints{};
    std::int16_t earlySpeedPoints = 0;
    std::int16_t formPoints = 0;
    FormRating formRating = FormRating::None;
};

struct RaceCard {
    std::string track;  // in capitals
    std::string date;   // as typed
    std::int16_t raceNumber = 0;
    DistanceCode distanceCode = 0;
    std::vector<HorseEntry> horses;  // in the order rated, the current one last

    int horseCount() const { return static_cast<int>(horses.size()); }
    HorseEntry& currentHorse() { return horses.back(); }
    const HorseEntry& currentHorse() const { return horses.back(); }
};

// What the steps keep while one horse is rated, of no use once it is finished; fresh for every horse.
struct HorseRating {
    // The passes of the ability rating so far, refused ones included: the slot the next pass takes.
    std::int16_t ratedRaceCount = 0;
    // The answer on the second-to-last race: whether it was within 28 days of the last (any answer
    // but n); nothing while no answer has been given, an empty one included.
    std::optional<bool> secondToLastWithin28Days;
    bool bigWin = false;
};

}  // namespace qzm
