#pragma once
// The rules that answer the ability rating's questions of each past race rated and the two early
// speed questions, and which past races are rated.
#include <cstddef>
#include <vector>

#include "pp/model.hpp"
#include "pp/rule_answer.hpp"
#include "pp/rule_context.hpp"

namespace qzm::pp {

// A past race can be rated when its distance is exactly a rated code of the menu with a call at 4
// furlongs, and its line holds both times and the lengths behind at both calls that the rating needs.
bool canBeRated(const Paceline& paceline);

// The indexes of the pacelines a horse is rated on: the `count` most recent that can be, the most
// recent first.
std::vector<std::size_t> ratedPacelines(const Entry& entry, int count);

// The past race of the pass `context.pastRace`.
RuleAnswer pastRaceDistance(const RuleContext& context);
RuleAnswer fourFurlongTime(const RuleContext& context);
RuleAnswer secondTime(const RuleContext& context);
RuleAnswer lengthsAtFour(const RuleContext& context);
RuleAnswer lengthsAtSecondCall(const RuleContext& context);
// Yes while a past race chosen to be rated is still to come.
RuleAnswer anotherPastRace(const RuleContext& context);

// Within 2 (or 5) lengths of the lead at the first call, at most, in at least half of the races
// shown.
RuleAnswer withinTwoLengths(const RuleContext& context);
RuleAnswer withinFiveLengths(const RuleContext& context);

}  // namespace qzm::pp
