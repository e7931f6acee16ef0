#pragma once
// The records of the race being handicapped: the race card with its horses, and the working record
// of the horse being rated.
#include <array>
#include <cstdint>
#include <string>

namespace qzm {

inline constexpr int maxHorsesPerRace = 15;
inline constexpr int maxRatedRacesPerHorse = 15;

// A code of the distance menu, 1 to 12; stored as typed, whatever its value.
using DistanceCode = std::int16_t;

// " Q" qualified on form, " U" passed on without qualifying, "NQ" not qualified; empty until the
// horse is finished.
using FormRating = std::string;
inline const FormRating qualified = " Q";
inline const FormRating passedOn = " U";
inline const FormRating notQualified = "NQ";

struct HorseEntry {
    std::string name;                                                // in capitals
    std::array<std::int16_t, maxRatedRacesPerHorse + 1> abilityPoints{};  // slots 1-15; 0 unused
    std::int16_t earlySpeedPoints = 0;
    std::int16_t formPoints = 0;
    FormRating formRating;
};

struct RaceCard {
    std::string track;  // in capitals
    std::string date;   // as typed
    std::int16_t raceNumber = 0;
    DistanceCode distanceCode = 0;
    std::int16_t horseCount = 0;
    std::array<HorseEntry, maxHorsesPerRace + 1> horses{};  // entries 1-15; 0 unused

    HorseEntry& currentHorse() { return horses[horseCount]; }
    const HorseEntry& currentHorse() const { return horses[horseCount]; }
};

struct HorseRating {
    FormRating formRating;
    std::int16_t formPoints = 0;
    std::int16_t earlySpeedPoints = 0;
    std::int16_t ratedRaceCount = 0;
    std::int16_t raceAbilityPoints = 0;
    std::string secondToLastAnswer;
    std::string bigWinMarker;  // "Yes" once a Big Win is found
};

}  // namespace qzm
