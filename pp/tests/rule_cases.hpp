#pragma once
// Small cards for the rules' tables: today's race, one horse and its past races, built as values.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "pp/date.hpp"
#include "pp/model.hpp"
#include "pp/rule_answer.hpp"
#include "pp/rule_context.hpp"

namespace qzm::pp::test {

inline Date on(int year, int month, int day)
{
    return *makeDate(year, month, day);
}

// A call: the position and the lengths behind in hundredths; the lead margin is the lengths behind
// unless given.
inline AtCall at(int position, std::int32_t beaten, std::optional<std::int32_t> leadMargin = std::nullopt)
{
    return AtCall{position, "", Lengths{beaten}, Lengths{leadMargin.value_or(beaten)}};
}

inline AtCall missedCall(std::string letter)
{
    return AtCall{std::nullopt, std::move(letter), std::nullopt, std::nullopt};
}

inline const AtCall emptyCall{};

// A 6-furlong claiming race on dirt, run three weeks before today, with its calls.
inline Paceline pastRace(int number, std::array<AtCall, 4> calls = {at(3, 200), at(3, 200), at(3, 200), at(3, 200)})
{
    Paceline paceline;
    paceline.number = number;
    paceline.date = on(2026, 12, 13);
    paceline.distance = Distance{1320, false};
    paceline.surface = Surface::Dirt;
    paceline.raceType = RaceType::Claiming;
    paceline.raceTypeCode = "C";
    paceline.claimingPrice = 20000;
    paceline.purse = 25000;
    paceline.calls = calls;
    paceline.fraction4f = Time{4600};
    paceline.finalTime = Time{7023};
    return paceline;
}

// Today's race: 6 furlongs on dirt on 3 January 2027, a claiming race for 16000 and 25000.
struct OneHorseCard {
    Race race;
    Entry horse;

    OneHorseCard()
    {
        race.track = "AQU";
        race.date = on(2027, 1, 3);
        race.raceNumber = 5;
        race.distance = Distance{1320, false};
        race.surface = Surface::Dirt;
        race.raceType = RaceType::Claiming;
        race.raceTypeCode = "C";
        race.purse = 25000;
        race.claimingPrice = 16000;
        horse.name = "NORTHERN GLIMMER";
        horse.claimingPrice = 16000;
    }

    RuleContext context() const { return RuleContext{.race = &race, .entry = &horse, .horse = 1, .pastRace = 1}; }
};

// The answer typed, or what else the rule gave: "?" where the data cannot answer, "user" where the
// question is the user's, "key" for a key passed.
inline std::string typed(const RuleAnswer& answer)
{
    if (const auto* data = std::get_if<DataAnswer>(&answer)) {
        return data->text;
    }
    if (std::holds_alternative<NoData>(answer)) {
        return "?";
    }
    return std::holds_alternative<UsersAnswer>(answer) ? "user" : "key";
}

inline std::string why(const RuleAnswer& answer)
{
    const auto* none = std::get_if<NoData>(&answer);
    return none != nullptr ? none->why : "";
}

inline std::string from(const RuleAnswer& answer)
{
    const auto* data = std::get_if<DataAnswer>(&answer);
    return data != nullptr ? fromText(*data) : "";
}

}  // namespace qzm::pp::test
