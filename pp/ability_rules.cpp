#include "pp/ability_rules.hpp"

#include <cstdint>
#include <optional>
#include <string>

#include "pp/layout.hpp"
#include "pp/rated_distance.hpp"
#include "pp/reads.hpp"
#include "pp/times.hpp"

namespace qzm::pp {

namespace {

std::optional<RatedDistance> ratedDistanceOf(const Paceline& paceline)
{
    return paceline.distance ? ratedDistance(paceline.distance->yards) : std::nullopt;
}

struct SecondTimeField {
    const LayoutField& field;
    const std::optional<Time>& time;
};

SecondTimeField secondTimeOf(const Paceline& paceline, Fraction fraction)
{
    switch (fraction) {
    case Fraction::SixFurlongs: return {field::fraction6f, paceline.fraction6f};
    case Fraction::Mile: return {field::fractionMile, paceline.fractionMile};
    default: return {field::finalTime, paceline.finalTime};
    }
}

// The paceline of this pass and its distance; nothing, and why, where the pass has none.
struct PassRace {
    const Paceline* paceline = nullptr;
    RatedDistance distance;
};

// The horse's rated pacelines: those the caller worked out, else worked out here into `own`.
const std::vector<std::size_t>& ratedOf(const RuleContext& context, std::vector<std::size_t>& own)
{
    if (context.ratedPacelines != nullptr) {
        return *context.ratedPacelines;
    }
    own = ratedPacelines(*context.entry, context.pastRacesToRate);
    return own;
}

std::optional<PassRace> passRace(Reads& reads, const RuleContext& context)
{
    std::vector<std::size_t> own;
    const std::vector<std::size_t>& rated = ratedOf(context, own);
    const auto pass = static_cast<std::size_t>(context.pastRace);
    if (pass < 1 || pass > rated.size()) {
        reads.cannot(rated.empty() ? "the horse has no past race shown with the distance, times and calls the "
                                     "rating needs"
                                   : "the horse has no more past races that the rating can read");
        return std::nullopt;
    }
    const Paceline& paceline = context.entry->pacelines[rated[pass - 1]];
    return PassRace{&paceline, *ratedDistanceOf(paceline)};
}

RuleAnswer typedTime(const RuleContext& context, bool second)
{
    Reads reads;
    const std::optional<PassRace> race = passRace(reads, context);
    if (!race) {
        return reads.answer("");
    }
    const SecondTimeField time = second ? secondTimeOf(*race->paceline, race->distance.secondTime)
                                        : SecondTimeField{field::fraction4f, race->paceline->fraction4f};
    read(reads, sourceOf(*race->paceline), time.field.meaning, time.time);
    return reads.answer(time.time ? fifthsText(time.time->hundredths) : "");
}

RuleAnswer typedLengths(const RuleContext& context, bool second)
{
    Reads reads;
    const std::optional<PassRace> race = passRace(reads, context);
    if (!race) {
        return reads.answer("");
    }
    const std::optional<std::int32_t> lengths =
        beaten(reads, *race->paceline, second ? race->distance.secondCall : race->distance.callAtFour);
    return reads.answer(lengths ? hundredthsText(*lengths) : "");
}

// Near the lead at the first call in at least half of the races shown. A race whose field is empty
// leaves the answer open only where it could decide it.
RuleAnswer nearTheLead(const RuleContext& context, int within)
{
    Reads reads;
    const auto& pacelines = context.entry->pacelines;
    std::size_t near = 0;
    std::size_t open = 0;
    Reads empties;
    for (const Paceline& paceline : pacelines) {
        const AtCall& first = paceline.at(Call::First);
        if (first.beaten) {
            reads.note(sourceOf(paceline), field::firstCallBeaten.meaning, *first.beaten);
            near += first.beaten->hundredths <= within * 100 ? 1 : 0;
        } else if (!first.position && !first.positionCode.empty()) {
            reads.note(sourceOf(paceline), field::firstCallPosition.meaning, first.positionCode);  // missed the call
        } else {
            empties.empty(sourceOf(paceline), field::firstCallBeaten.meaning);
            ++open;
        }
    }
    if (pacelines.empty()) {
        reads.note(theHorse, "past races shown", 0);
        return reads.yesNo(false);
    }
    const bool yes = 2 * near >= pacelines.size();
    const bool no = 2 * (near + open) < pacelines.size();
    return yes || no ? reads.yesNo(yes) : empties.yesNo(false);
}

}  // namespace

bool canBeRated(const Paceline& paceline)
{
    const std::optional<RatedDistance> distance = ratedDistanceOf(paceline);
    return distance && paceline.fraction4f && secondTimeOf(paceline, distance->secondTime).time &&
           paceline.at(distance->callAtFour).beaten && paceline.at(distance->secondCall).beaten;
}

std::vector<std::size_t> ratedPacelines(const Entry& entry, int count)
{
    std::vector<std::size_t> rated;
    for (std::size_t i = 0; i < entry.pacelines.size() && std::ssize(rated) < count; ++i) {
        if (canBeRated(entry.pacelines[i])) {
            rated.push_back(i);
        }
    }
    return rated;
}

RuleAnswer pastRaceDistance(const RuleContext& context)
{
    Reads reads;
    const std::optional<PassRace> race = passRace(reads, context);
    if (!race) {
        return reads.answer("");
    }
    reads.note(sourceOf(*race->paceline), field::pacelineDistance.meaning, *race->paceline->distance);
    return reads.answer(std::to_string(race->distance.code));
}

RuleAnswer fourFurlongTime(const RuleContext& context)
{
    return typedTime(context, false);
}

RuleAnswer secondTime(const RuleContext& context)
{
    return typedTime(context, true);
}

RuleAnswer lengthsAtFour(const RuleContext& context)
{
    return typedLengths(context, false);
}

RuleAnswer lengthsAtSecondCall(const RuleContext& context)
{
    return typedLengths(context, true);
}

RuleAnswer anotherPastRace(const RuleContext& context)
{
    Reads reads;
    std::vector<std::size_t> own;
    const std::vector<std::size_t>& rated = ratedOf(context, own);
    reads.note(theHorse, "past races rated", static_cast<int>(rated.size()));
    return reads.yesNo(std::ssize(rated) > context.pastRace);
}

RuleAnswer withinTwoLengths(const RuleContext& context)
{
    return nearTheLead(context, 2);
}

RuleAnswer withinFiveLengths(const RuleContext& context)
{
    return nearTheLead(context, 5);
}

}  // namespace qzm::pp
