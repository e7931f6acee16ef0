#pragma once
// The rules that answer the form questions, one per question, from the horse's past performances.
#include "pp/rule_answer.hpp"
#include "pp/rule_context.hpp"

namespace qzm::pp {

// Recency and the stakes exception: today's date and the pacelines', the race types and purses, the
// workouts.
RuleAnswer recentRace(const RuleContext& context);
RuleAnswer stakesException(const RuleContext& context);
RuleAnswer recentWorkouts(const RuleContext& context);

// Surfaces and the turf record.
RuleAnswer todaySurface(const RuleContext& context);
RuleAnswer lastRaceSurface(const RuleContext& context);
RuleAnswer turfExperience(const RuleContext& context);
RuleAnswer turfForm(const RuleContext& context);
RuleAnswer dirtRecheck(const RuleContext& context);

// The last race: its finish, its calls, its class against today's.
RuleAnswer lastRaceWin(const RuleContext& context);
RuleAnswer gainOfFive(const RuleContext& context);
RuleAnswer finishedSecond(const RuleContext& context);
RuleAnswer closeAtTwoCalls(const RuleContext& context);
RuleAnswer inContention(const RuleContext& context);
RuleAnswer closeAtAnyPoint(const RuleContext& context);
RuleAnswer moderateClassDrop(const RuleContext& context);
RuleAnswer gainOfThree(const RuleContext& context);
RuleAnswer classDrop(const RuleContext& context);
RuleAnswer dumpCheck(const RuleContext& context);

// The form points: the win, and the last race against the race before it.
RuleAnswer winMargin(const RuleContext& context);
RuleAnswer firstCallLead(const RuleContext& context);
RuleAnswer earlierRaceRecency(const RuleContext& context);
RuleAnswer decliningCheck(const RuleContext& context);
RuleAnswer improvingCheck(const RuleContext& context);

}  // namespace qzm::pp
