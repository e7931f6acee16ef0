#pragma once
// Reading the fields of the model for a rule: each helper notes the field it read and its value, or
// that it was empty, in the rule's Reads.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "pp/layout.hpp"
#include "pp/model.hpp"
#include "pp/rule_answer.hpp"

namespace qzm::pp {

inline constexpr Source todaysRace{"today's race"};
inline constexpr Source theHorse{"the horse"};
inline constexpr Source theCard{"the card"};

Source sourceOf(const Paceline& paceline);  // "paceline 1"
Source sourceOf(const Workout& workout);    // "workout 1"

// Notes an optional value under its field; nothing (and the field empty) where it is absent.
template <class T>
std::optional<T> read(Reads& reads, Source source, std::string_view field, const std::optional<T>& value)
{
    if (value) {
        reads.note(source, field, *value);
    } else {
        reads.empty(source, field);
    }
    return value;
}

// The same, the value noted as `noted` gives it.
template <class T, class Noted>
std::optional<T> read(Reads& reads, Source source, std::string_view field, const std::optional<T>& value,
                      Noted noted)
{
    if (value) {
        reads.note(source, field, noted(*value));
    } else {
        reads.empty(source, field);
    }
    return value;
}

std::optional<int> readInteger(Reads& reads, Source source, std::string_view field, const std::optional<int>& value);

// The fields of a call.
const LayoutField& positionField(Call call);
const LayoutField& beatenField(Call call);

// The position at a call: a place, or a letter where the horse missed the call (fell, pulled up).
struct Position {
    int place = 0;  // 0 where the call was missed
    bool missed = false;
};
std::optional<Position> position(Reads& reads, const Paceline& paceline, Call call);

// The lengths behind the leader only (0 for the leader), in hundredths.
std::optional<std::int32_t> beaten(Reads& reads, const Paceline& paceline, Call call);

// The lead where the horse led the call, else the lengths it was behind, in hundredths.
std::optional<std::int32_t> leadMargin(Reads& reads, const Paceline& paceline, Call call);

// Dirt (inner dirt and all-weather included) 1, turf (inner turf included) 2, as the surface
// questions take them; nothing for any other surface.
std::optional<int> surfaceNumber(std::optional<Surface> surface, bool allWeather);
// Notes the surface field (and the all-weather flag where it is set); nothing where the field is
// empty or a surface neither dirt nor turf.
std::optional<int> readSurface(Reads& reads, Source source, std::optional<Surface> surface,
                               bool allWeather);

}  // namespace qzm::pp
