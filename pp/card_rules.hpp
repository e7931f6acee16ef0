#pragma once
// The rules that answer the dialogue's questions of the race and the horse from the card: its track,
// date, race number and distance, the horses in file order, and whether another horse or race
// follows.
#include <optional>
#include <string>
#include <vector>

#include "pp/model.hpp"
#include "pp/rule_answer.hpp"
#include "pp/rule_context.hpp"

namespace qzm::pp {

inline constexpr std::size_t horsesRatedPerRace = 15;

// The entries rated, in file order: those not scratched, the first 15 of them.
std::vector<const Entry*> ratedEntries(const Race& race);

// Why the race cannot be rated from the data ("its distance, 3520 yards, is not within 110 yards of a
// distance of the menu"); nothing where it can.
std::optional<std::string> whyNotRated(const Race& race);

RuleAnswer track(const RuleContext& context);
RuleAnswer date(const RuleContext& context);
RuleAnswer raceNumber(const RuleContext& context);
RuleAnswer todaysDistance(const RuleContext& context);
RuleAnswer horseName(const RuleContext& context);
RuleAnswer anotherHorse(const RuleContext& context);
RuleAnswer anotherRace(const RuleContext& context);

}  // namespace qzm::pp
