#include "pp/card_rules.hpp"

#include "pp/distances.hpp"
#include "pp/layout.hpp"
#include "pp/reads.hpp"

namespace qzm::pp {

namespace {

std::string distanceValue(const Distance& distance)
{
    return std::to_string(distance.yards) + (distance.about ? " (about)" : "");
}

}  // namespace

std::vector<const Entry*> ratedEntries(const Race& race)
{
    std::vector<const Entry*> rated;
    for (const Entry& entry : race.entries) {
        if (!entry.scratched && rated.size() < horsesRatedPerRace) {
            rated.push_back(&entry);
        }
    }
    return rated;
}

std::optional<std::string> whyNotRated(const Race& race)
{
    if (todaysCode(race.distance.yards)) {
        return std::nullopt;
    }
    return "its distance, " + std::to_string(race.distance.yards) +
           " yards, is not within 110 yards of a distance of the menu";
}

RuleAnswer track(const RuleContext& context)
{
    Reads reads;
    const std::string& code = context.race->track;
    if (code.empty()) {
        reads.empty(todaysRace, field::track.meaning);
    } else {
        reads.note(todaysRace, field::track.meaning, code);
    }
    return reads.answer(code);
}

RuleAnswer date(const RuleContext& context)
{
    Reads reads;
    const std::string text = context.race->date.text();
    reads.note(todaysRace, field::date.meaning, text);
    return reads.answer(text);
}

RuleAnswer raceNumber(const RuleContext& context)
{
    Reads reads;
    const std::string number = std::to_string(context.race->raceNumber);
    reads.note(todaysRace, field::raceNumber.meaning, number);
    return reads.answer(number);
}

RuleAnswer todaysDistance(const RuleContext& context)
{
    Reads reads;
    const Distance& distance = context.race->distance;
    reads.note(todaysRace, field::distance.meaning, distanceValue(distance));
    const std::optional<DistanceCode> code = todaysCode(distance.yards);
    if (!code) {
        reads.cannot("today's distance, " + std::to_string(distance.yards) +
                     " yards, is not within 110 yards of a distance of the menu");
    }
    return reads.answer(code ? std::to_string(*code) : "");
}

RuleAnswer horseName(const RuleContext& context)
{
    Reads reads;
    const std::string& name = context.entry->name;
    if (name.empty()) {
        reads.empty(theHorse, field::horseName.meaning);
    } else {
        reads.note(theHorse, field::horseName.meaning, name);
    }
    return reads.answer(name);
}

RuleAnswer anotherHorse(const RuleContext& context)
{
    Reads reads;
    const std::size_t horses = ratedEntries(*context.race).size();
    reads.note(todaysRace, "horses rated", std::to_string(horses));
    return reads.yesNo(static_cast<std::size_t>(context.horse) < horses);
}

RuleAnswer anotherRace(const RuleContext& context)
{
    Reads reads;
    reads.note("the card", "races after this one", context.anotherRace ? "yes" : "no");
    return reads.yesNo(context.anotherRace);
}

}  // namespace qzm::pp
