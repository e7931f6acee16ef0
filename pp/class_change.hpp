#pragma once
// The class of two races as the class questions compare them: by the claiming prices where both are
// claiming races, else by the purses.
#include <cstdint>
#include <optional>

#include "pp/model.hpp"
#include "pp/rule_answer.hpp"

namespace qzm::pp {

struct ClassChange {
    std::int32_t before = 0;  // the earlier race's price or purse, above 0
    std::int32_t after = 0;   // the later race's
};

// From the last race (`before`) to today's race. Today is a claiming race when the horse has a
// claiming price in it, or the race is a claiming race (C or M) with a claiming price; the last race
// when the horse ran in it for a claiming price.
std::optional<ClassChange> classChangeToToday(Reads& reads, const Race& today, const Entry& entry,
                                              const Paceline& before);

// From the race before (`before`) to the last race (`after`).
std::optional<ClassChange> classChangeBetween(Reads& reads, const Paceline& before, const Paceline& after);

// The later race is `percent` or more below the earlier one; exact in integers.
bool droppedByAtLeast(const ClassChange& change, int percent);

}  // namespace qzm::pp
