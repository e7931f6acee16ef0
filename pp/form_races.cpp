#include "pp/form_races.hpp"

#include <string>

#include "pp/layout.hpp"
#include "pp/reads.hpp"

namespace qzm::pp {

std::optional<std::size_t> dirtRaceBeforeLastTurfRace(Reads& reads, const Entry& entry)
{
    if (entry.pacelines.empty()) {
        reads.cannot(std::string(noRaceShown));
        return std::nullopt;
    }
    const Paceline& turfRace = entry.pacelines.front();
    reads.note(sourceOf(turfRace), field::pacelineDate.meaning, turfRace.date);
    for (std::size_t i = 1; i < entry.pacelines.size(); ++i) {
        const Paceline& race = entry.pacelines[i];
        if (daysBetween(race.date, turfRace.date) > withinDays) {
            break;
        }
        reads.note(sourceOf(race), field::pacelineDate.meaning, race.date);
        if (readSurface(reads, sourceOf(race), race.surface, race.allWeather) == 1) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> lastRaceIndex(Reads& reads, const RuleContext& context)
{
    const Entry& entry = *context.entry;
    if (!context.dirtRecheckTaken) {
        if (entry.pacelines.empty()) {
            reads.cannot(std::string(noRaceShown));
            return std::nullopt;
        }
        return 0;
    }
    Reads search;
    const std::optional<std::size_t> dirtRace = dirtRaceBeforeLastTurfRace(search, entry);
    if (!dirtRace) {
        reads.cannot("the horse has no dirt race shown within 28 days before its last turf race");
    }
    return dirtRace;
}

std::array<CallReading, 4> readFormCalls(Reads& reads, const Paceline& paceline)
{
    std::array<CallReading, 4> readings{};
    for (std::size_t i = 0; i < allCalls.size(); ++i) {
        const Call call = allCalls[i];
        Reads any;  // an empty field is judged by the rule, not here
        const std::optional<Position> at = position(any, paceline, call);
        const std::optional<std::int32_t> behind = beaten(any, paceline, call);
        CallReading& reading = readings[i];
        reading.call = call;
        if (at && !at->missed) {
            reading.place = at->place;
        }
        reading.beaten = behind;
        if (!at) {
            reading.emptyField = positionField(call).meaning;
        } else if (!at->missed && !behind) {
            reading.emptyField = beatenField(call).meaning;
        }
        reads.keepFields(any);
    }
    return readings;
}

void noteFirstEmpty(Reads& reads, const Paceline& paceline, const std::array<CallReading, 4>& calls)
{
    for (const CallReading& call : calls) {
        if (!call.known()) {
            reads.empty(sourceOf(paceline), call.emptyField);
            return;
        }
    }
}

}  // namespace qzm::pp
