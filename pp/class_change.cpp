#include "pp/class_change.hpp"

#include "pp/layout.hpp"
#include "pp/reads.hpp"

namespace qzm::pp {

namespace {

struct ClassOf {
    std::optional<int> claimingPrice;  // where it is a claiming race
    std::string_view priceField;
    Source source;
    std::optional<int> purse;
};

ClassOf classOfToday(const Race& today, const Entry& entry)
{
    ClassOf of{std::nullopt, {}, todaysRace, today.purse};
    if (entry.claimingPrice && *entry.claimingPrice > 0) {
        of.claimingPrice = entry.claimingPrice;
        of.priceField = field::horseClaimingPrice.meaning;
    } else if ((today.raceType == RaceType::Claiming || today.raceType == RaceType::MaidenClaiming) &&
               today.claimingPrice && *today.claimingPrice > 0) {
        of.claimingPrice = today.claimingPrice;
        of.priceField = field::claimingPrice.meaning;
    }
    return of;
}

ClassOf classOfPast(const Paceline& paceline)
{
    ClassOf of{std::nullopt, field::pacelineClaimingPrice.meaning, sourceOf(paceline), paceline.purse};
    if (paceline.claimingPrice && *paceline.claimingPrice > 0) {
        of.claimingPrice = paceline.claimingPrice;
    }
    return of;
}

std::optional<ClassChange> compare(Reads& reads, const ClassOf& before, const ClassOf& after)
{
    if (before.claimingPrice && after.claimingPrice) {
        reads.note(before.source, before.priceField, *before.claimingPrice);
        reads.note(after.source, after.priceField, *after.claimingPrice);
        return ClassChange{*before.claimingPrice, *after.claimingPrice};
    }
    const std::optional<int> purseBefore = readInteger(reads, before.source, field::purse.meaning, before.purse);
    const std::optional<int> purseAfter = readInteger(reads, after.source, field::purse.meaning, after.purse);
    if (!purseBefore || !purseAfter) {
        return std::nullopt;
    }
    if (*purseBefore <= 0) {
        reads.cannot("the purse of " + before.source.text() + " is 0");
        return std::nullopt;
    }
    return ClassChange{*purseBefore, *purseAfter};
}

}  // namespace

std::optional<ClassChange> classChangeToToday(Reads& reads, const Race& today, const Entry& entry,
                                              const Paceline& before)
{
    return compare(reads, classOfPast(before), classOfToday(today, entry));
}

std::optional<ClassChange> classChangeBetween(Reads& reads, const Paceline& before, const Paceline& after)
{
    return compare(reads, classOfPast(before), classOfPast(after));
}

bool droppedByAtLeast(const ClassChange& change, int percent)
{
    const std::int64_t drop = static_cast<std::int64_t>(change.before) - change.after;
    return drop * 100 >= static_cast<std::int64_t>(percent) * change.before;
}

}  // namespace qzm::pp
