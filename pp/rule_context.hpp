#pragma once
// What a rule is given: the race being rated, the horse and where the dialogue stands with it.
#include <cstddef>
#include <vector>

#include "pp/model.hpp"

namespace qzm::pp {

struct RuleContext {
    const Race* race = nullptr;
    const Entry* entry = nullptr;   // the horse being rated; nothing before the first is named
    int horse = 0;                  // its place among the horses of the race that are rated, from 1
    bool anotherRace = false;       // a race of the card is still to be rated after this one
    bool dirtRecheckTaken = false;  // the last-race questions read the dirt race before the last turf race
    int pastRace = 0;               // the pass of the ability rating, from 1
    int pastRacesToRate = 3;        // how many past races a horse is rated on, 1 to 10
    // The horse's pacelines that are rated (ratedPacelines of ability_rules.hpp for pastRacesToRate),
    // where the caller worked them out once for the horse; nothing: the rules work them out.
    const std::vector<std::size_t>* ratedPacelines = nullptr;
};

}  // namespace qzm::pp
