#pragma once
// The records of the race being handicapped: the race card with its horses, and the working record
// of the horse being rated.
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

// A horse's ability points, one slot per past race rated, in the order rated until they are sorted
// best first.
struct AbilitySlots {
    std::array<std::int16_t, maxRatedRacesPerHorse> points{};

    // Slot `number`, 1 to 15.
    std::int16_t& slot(int number) { return points[static_cast<std::size_t>(number - 1)]; }
    std::int16_t slot(int number) const { return points[static_cast<std::size_t>(number - 1)]; }

    struct BestTwo {
        std::int16_t best = 0;
        std::int16_t second = 0;
    };
    // Slots 1 and 2: once sorted, the two best races.
    BestTwo bestTwo() const { return {points[0], points[1]}; }
};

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

struct HorseRating {
    FormRating formRating = FormRating::None;
    std::int16_t formPoints = 0;
    std::int16_t earlySpeedPoints = 0;
    std::int16_t ratedRaceCount = 0;
    // The answer on the second-to-last race: whether it was within 28 days of the last (any answer
    // but n); nothing while no answer has been given, an empty one included.
    std::optional<bool> secondToLastWithin28Days;
    bool bigWin = false;
};

}  // namespace qzm
