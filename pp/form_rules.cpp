// Each rule reads the question's own words, and its "Specifically" sentence where it has one; the
// manual's rules table says the same in short.
#include "pp/form_rules.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "pp/class_change.hpp"
#include "pp/form_races.hpp"
#include "pp/layout.hpp"
#include "pp/reads.hpp"
#include "pp/times.hpp"

namespace qzm::pp {

namespace {

constexpr std::int32_t lengths(int whole)
{
    return whole * 100;
}

// A horse of stakes class: the race is a stakes, or an allowance with at least this purse.
constexpr int highPricedAllowancePurse = 50000;

// Four workouts within six weeks, the longest gap between two of them at most twice the shortest,
// one of them at 12 seconds a furlong or faster.
constexpr std::size_t recentWorkoutCount = 4;
constexpr int recentWorkoutDays = 42;
constexpr std::int32_t fastHundredthsPerFurlong = 1200;
constexpr std::int32_t yardsPerFurlong = 220;

const Paceline* lastRace(Reads& reads, const RuleContext& context)
{
    const std::optional<std::size_t> last = lastRaceIndex(reads, context);
    return last ? &context.entry->pacelines[*last] : nullptr;
}

// The last race and the race before it, where the horse has them shown.
struct TwoRaces {
    const Paceline* last = nullptr;
    const Paceline* before = nullptr;
};

TwoRaces lastTwoRaces(Reads& reads, const RuleContext& context)
{
    const std::optional<std::size_t> last = lastRaceIndex(reads, context);
    if (!last) {
        return {};
    }
    const auto& pacelines = context.entry->pacelines;
    return {&pacelines[*last], *last + 1 < pacelines.size() ? &pacelines[*last + 1] : nullptr};
}

// The two races that the form points compare; where there is no race before, the reads say so.
TwoRaces racesCompared(Reads& reads, const RuleContext& context)
{
    const TwoRaces races = lastTwoRaces(reads, context);
    if (races.last != nullptr && races.before == nullptr) {
        reads.cannot("the horse has no race shown before " + sourceOf(*races.last).text());
    }
    return races;
}

std::string raceTypeText(RaceType type, const std::string& code)
{
    return type == RaceType::Other ? code : std::string(raceTypeCodeOf(type));
}

bool isStakes(RaceType type)
{
    switch (type) {
    case RaceType::Grade1:
    case RaceType::Grade2:
    case RaceType::Grade3:
    case RaceType::NongradedStakes:
    case RaceType::OptionalClaimingStakes: return true;
    default: return false;
    }
}

bool isAllowance(RaceType type)
{
    return type == RaceType::Allowance || type == RaceType::AllowanceOptionalClaiming;
}

std::optional<bool> ofStakesClass(Reads& reads, Source source, const std::optional<RaceType>& type,
                                  const std::string& code, const std::optional<int>& purse)
{
    const std::optional<RaceType> given = read(reads, source, field::raceType.meaning, type,
                                               [&](RaceType t) { return raceTypeText(t, code); });
    if (!given) {
        return std::nullopt;
    }
    if (isStakes(*given)) {
        return true;
    }
    if (!isAllowance(*given)) {
        return false;
    }
    const std::optional<int> money = readInteger(reads, source, field::purse.meaning, purse);
    return money ? std::optional(*money >= highPricedAllowancePurse) : std::nullopt;
}

bool fastWorkout(const Workout& workout)
{
    return static_cast<std::int64_t>(workout.time->hundredths) * yardsPerFurlong <=
           static_cast<std::int64_t>(fastHundredthsPerFurlong) * workout.distance->yards;
}

// A gain of `gain` (horses passed plus lengths gained on the leader) between two of the calls, the
// later one less than 6 lengths behind.
RuleAnswer gainOf(const RuleContext& context, int gain)
{
    Reads reads;
    const Paceline* last = lastRace(reads, context);
    if (last == nullptr) {
        return reads.yesNo(false);
    }
    const auto calls = readFormCalls(reads, *last);
    for (std::size_t from = 0; from < calls.size(); ++from) {
        for (std::size_t to = from + 1; to < calls.size(); ++to) {
            if (!calls[from].placed() || !calls[to].placed()) {
                continue;
            }
            const std::int32_t made = lengths(*calls[from].place - *calls[to].place) +
                                      (*calls[from].beaten - *calls[to].beaten);
            if (made >= lengths(gain) && *calls[to].beaten < lengths(6)) {
                return reads.yesNo(true);
            }
        }
    }
    noteFirstEmpty(reads, *last, calls);
    return reads.yesNo(false);
}

// Less than 3 lengths behind at `wanted` of the calls or more.
RuleAnswer closeAtCalls(const RuleContext& context, int wanted)
{
    Reads reads;
    const Paceline* last = lastRace(reads, context);
    if (last == nullptr) {
        return reads.yesNo(false);
    }
    const auto calls = readFormCalls(reads, *last);
    const auto close = std::count_if(calls.begin(), calls.end(), [](const CallReading& call) {
        return call.placed() && *call.beaten < lengths(3);
    });
    const auto open = std::count_if(calls.begin(), calls.end(), [](const CallReading& call) { return !call.known(); });
    if (close >= wanted) {
        return reads.yesNo(true);
    }
    if (close + open >= wanted) {
        noteFirstEmpty(reads, *last, calls);  // the empty calls could make up the count
    }
    return reads.yesNo(false);
}

std::optional<ClassChange> changeToToday(Reads& reads, const RuleContext& context)
{
    const Paceline* last = lastRace(reads, context);
    if (last == nullptr) {
        return std::nullopt;
    }
    return classChangeToToday(reads, *context.race, *context.entry, *last);
}

enum class Closer { Yes, No, Open };

// More than a length closer to the leader than in the race before, and within 6 lengths; open where
// a field of either race is empty. A call missed is not closer.
Closer closerAt(const CallReading& now, const CallReading& then)
{
    if (now.beaten && then.beaten) {
        return *now.beaten < *then.beaten - lengths(1) && *now.beaten <= lengths(6) ? Closer::Yes : Closer::No;
    }
    const bool missed = (!now.beaten && now.known()) || (!then.beaten && then.known());
    return missed ? Closer::No : Closer::Open;
}

}  // namespace

RuleAnswer recentRace(const RuleContext& context)
{
    Reads reads;
    const Race& today = *context.race;
    const Entry& entry = *context.entry;
    reads.note(todaysRace, field::date.meaning, today.date);
    if (entry.pacelines.empty()) {
        reads.note(theHorse, "past races shown", 0);
        return reads.yesNo(false);
    }
    const Paceline& last = entry.pacelines.front();
    reads.note(sourceOf(last), field::pacelineDate.meaning, last.date);
    return reads.yesNo(daysBetween(last.date, today.date) <= withinDays);
}

RuleAnswer stakesException(const RuleContext& context)
{
    Reads reads;
    const Race& today = *context.race;
    const std::optional<bool> todayStakes =
        ofStakesClass(reads, todaysRace, today.raceType, today.raceTypeCode, today.purse);
    if (todayStakes == true || context.entry->pacelines.empty()) {
        return reads.yesNo(todayStakes == true);
    }
    // A stakes last time is enough, whatever of today's race is empty.
    Reads lastTime;
    const Paceline& last = context.entry->pacelines.front();
    const std::optional<bool> lastStakes =
        ofStakesClass(lastTime, sourceOf(last), last.raceType, last.raceTypeCode, last.purse);
    if (lastStakes == true) {
        return lastTime.yesNo(true);
    }
    reads.keepFields(lastTime);
    return reads.complete() && !lastTime.complete() ? lastTime.yesNo(false) : reads.yesNo(false);
}

RuleAnswer recentWorkouts(const RuleContext& context)
{
    Reads reads;
    const auto& workouts = context.entry->workouts;
    if (workouts.size() < recentWorkoutCount) {
        reads.note(theHorse, "workouts shown", static_cast<int>(workouts.size()));
        return reads.yesNo(false);
    }
    reads.note(todaysRace, field::date.meaning, context.race->date);
    // What is read of each workout, its date first, so that the record names each workout once.
    std::array<Reads, recentWorkoutCount> ofWorkout;
    for (std::size_t i = 0; i < recentWorkoutCount; ++i) {
        ofWorkout[i].note(sourceOf(workouts[i]), field::workoutDate.meaning, workouts[i].date);
    }
    const auto answer = [&](bool yes) {
        for (const Reads& workout : ofWorkout) {
            reads.keepFields(workout);
        }
        return reads.yesNo(yes);
    };
    const bool recent = daysBetween(workouts[recentWorkoutCount - 1].date, context.race->date) <= recentWorkoutDays;
    int shortest = 0;
    int longest = 0;
    for (std::size_t i = 0; i + 1 < recentWorkoutCount; ++i) {
        const int gap = daysBetween(workouts[i + 1].date, workouts[i].date);
        shortest = i == 0 ? gap : std::min(shortest, gap);
        longest = std::max(longest, gap);
    }
    const bool evenlySpaced = shortest >= 1 && longest <= 2 * shortest;
    if (!recent || !evenlySpaced) {
        return answer(false);
    }
    // The times up to the first fast one: every one of them where none is fast.
    Reads missing;
    for (std::size_t i = 0; i < recentWorkoutCount; ++i) {
        const Workout& workout = workouts[i];
        Reads these;
        const auto time = read(these, sourceOf(workout), field::workoutTime.meaning, workout.time);
        const auto distance = read(these, sourceOf(workout), field::workoutDistance.meaning, workout.distance,
                                   [](const Distance& d) { return d.yards; });  // its yards, "about" or not
        ofWorkout[i].keepFields(these);
        if (time && distance && fastWorkout(workout)) {
            return answer(true);
        }
        if (!these.complete()) {
            missing = these;
        }
    }
    return missing.complete() ? answer(false) : missing.yesNo(false);
}

RuleAnswer todaySurface(const RuleContext& context)
{
    Reads reads;
    const std::optional<int> surface = readSurface(reads, todaysRace, context.race->surface, context.race->allWeather);
    return reads.answer(surface ? std::to_string(*surface) : "");
}

RuleAnswer lastRaceSurface(const RuleContext& context)
{
    Reads reads;
    if (context.entry->pacelines.empty()) {
        reads.cannot(std::string(noRaceShown));
        return reads.answer("");
    }
    const Paceline& last = context.entry->pacelines.front();
    const std::optional<int> surface = readSurface(reads, sourceOf(last), last.surface, last.allWeather);
    return reads.answer(surface ? std::to_string(*surface) : "");
}

RuleAnswer turfExperience(const RuleContext& context)
{
    Reads reads;
    const std::optional<int>& starts = context.entry->turf.starts;
    if (!starts) {
        // Without the turf record, a turf race shown is enough.
        for (const Paceline& paceline : context.entry->pacelines) {
            if (surfaceNumber(paceline.surface, paceline.allWeather) == 2) {
                reads.note(sourceOf(paceline), field::pacelineSurface.meaning,
                           std::string(surfaceCode(*paceline.surface)));
                return reads.yesNo(true);
            }
        }
    }
    return reads.yesNo(readInteger(reads, theHorse, field::turfStarts.meaning, starts).value_or(0) > 0);
}

RuleAnswer turfForm(const RuleContext& context)
{
    Reads reads;
    const Record& turf = context.entry->turf;
    const std::optional<int> starts = readInteger(reads, theHorse, field::turfStarts.meaning, turf.starts);
    if (!starts || *starts <= 0) {
        return reads.yesNo(false);
    }
    // 20% wins, or 33% wins and places; an empty count is at least 0, so those there may be enough.
    Reads counts;
    const int wins = readInteger(counts, theHorse, "turf wins", turf.wins).value_or(0);
    const int places = readInteger(counts, theHorse, "turf places", turf.places).value_or(0);
    const bool good = wins * 100 >= 20 * *starts || (wins + places) * 100 >= 33 * *starts;
    reads.keepFields(counts);
    return good || counts.complete() ? reads.yesNo(good) : counts.yesNo(false);
}

RuleAnswer dirtRecheck(const RuleContext& context)
{
    Reads reads;
    const bool found = dirtRaceBeforeLastTurfRace(reads, *context.entry).has_value();
    return reads.yesNo(found);
}

RuleAnswer lastRaceWin(const RuleContext& context)
{
    Reads reads;
    const Paceline* last = lastRace(reads, context);
    const std::optional<Position> finish = last ? position(reads, *last, Call::Finish) : std::nullopt;
    return reads.yesNo(finish && finish->place == 1);
}

RuleAnswer finishedSecond(const RuleContext& context)
{
    Reads reads;
    const Paceline* last = lastRace(reads, context);
    const std::optional<Position> finish = last ? position(reads, *last, Call::Finish) : std::nullopt;
    return reads.yesNo(finish && finish->place == 2);
}

RuleAnswer gainOfFive(const RuleContext& context)
{
    return gainOf(context, 5);
}

RuleAnswer gainOfThree(const RuleContext& context)
{
    return gainOf(context, 3);
}

RuleAnswer closeAtTwoCalls(const RuleContext& context)
{
    return closeAtCalls(context, 2);
}

RuleAnswer closeAtAnyPoint(const RuleContext& context)
{
    return closeAtCalls(context, 1);
}

RuleAnswer inContention(const RuleContext& context)
{
    Reads reads;
    const Paceline* last = lastRace(reads, context);
    if (last == nullptr) {
        return reads.yesNo(false);
    }
    const auto calls = readFormCalls(reads, *last);
    bool stayed = true;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const CallReading& call = calls[i];
        if (call.known() && !call.placed()) {
            stayed = false;  // a call missed
        }
        if (call.beaten && *call.beaten > lengths(6)) {
            stayed = false;
        }
        if (i > 0 && call.beaten && calls[i - 1].beaten && std::abs(*call.beaten - *calls[i - 1].beaten) > lengths(2)) {
            stayed = false;
        }
    }
    if (stayed) {
        noteFirstEmpty(reads, *last, calls);
    }
    return reads.yesNo(stayed);
}

RuleAnswer moderateClassDrop(const RuleContext& context)
{
    Reads reads;
    const std::optional<ClassChange> change = changeToToday(reads, context);
    return reads.yesNo(change && droppedByAtLeast(*change, 20) && !droppedByAtLeast(*change, 40));
}

RuleAnswer classDrop(const RuleContext& context)
{
    Reads reads;
    const std::optional<ClassChange> change = changeToToday(reads, context);
    return reads.yesNo(change && change->after < change->before);
}

RuleAnswer dumpCheck(const RuleContext& context)
{
    Reads reads;
    const std::optional<ClassChange> change = changeToToday(reads, context);
    return reads.yesNo(change && droppedByAtLeast(*change, 40));
}

RuleAnswer winMargin(const RuleContext& context)
{
    Reads reads;
    const Paceline* last = lastRace(reads, context);
    if (last == nullptr) {
        return reads.yesNo(false);
    }
    // Asked only after a win: with the finish position empty the field is the win's margin; with
    // another place there (a winner by a disqualification) it is the lengths the horse was beaten.
    Reads place;
    const std::optional<Position> finish = position(place, *last, Call::Finish);
    reads.keepFields(place);
    if (finish && finish->place != 1) {
        return reads.yesNo(false);
    }
    const std::optional<std::int32_t> margin = leadMargin(reads, *last, Call::Finish);
    return reads.yesNo(margin && *margin > lengths(3));
}

RuleAnswer firstCallLead(const RuleContext& context)
{
    Reads reads;
    const Paceline* last = lastRace(reads, context);
    const std::optional<Position> first = last ? position(reads, *last, Call::First) : std::nullopt;
    if (!first || first->place != 1) {
        return reads.yesNo(false);
    }
    const std::optional<std::int32_t> margin = leadMargin(reads, *last, Call::First);
    return reads.yesNo(margin && *margin > lengths(1));
}

RuleAnswer earlierRaceRecency(const RuleContext& context)
{
    Reads reads;
    const auto [last, before] = lastTwoRaces(reads, context);
    if (last == nullptr) {
        return reads.yesNo(false);
    }
    reads.note(sourceOf(*last), field::pacelineDate.meaning, last->date);
    if (before == nullptr) {
        reads.note(sourceOf(*last), "race before it shown", std::string("none"));
        return reads.yesNo(false);
    }
    reads.note(sourceOf(*before), field::pacelineDate.meaning, before->date);
    return reads.yesNo(daysBetween(before->date, last->date) <= withinDays);
}

RuleAnswer decliningCheck(const RuleContext& context)
{
    Reads reads;
    const auto [last, before] = racesCompared(reads, context);
    if (before == nullptr) {
        return reads.yesNo(false);
    }
    // The class is read apart: it can only excuse a decline that the lengths show.
    Reads classes;
    const std::optional<ClassChange> change = classChangeBetween(classes, *before, *last);
    reads.keepFields(classes);
    if (change && change->after > change->before) {
        return reads.yesNo(false);  // moved up in class: a poor showing is excused
    }
    Reads behind;
    const auto firstNow = beaten(behind, *last, Call::First);
    const auto firstBefore = beaten(behind, *before, Call::First);
    const auto finishNow = beaten(behind, *last, Call::Finish);
    const auto finishBefore = beaten(behind, *before, Call::Finish);
    reads.keepFields(behind);
    const bool closerAtFirst = firstNow && firstBefore && *firstNow < *firstBefore;
    const bool notFartherAtFinish = finishNow && finishBefore && *finishNow <= *finishBefore + lengths(1);
    if (closerAtFirst || notFartherAtFinish) {
        return reads.yesNo(false);
    }
    if (!behind.complete()) {
        return behind.yesNo(false);
    }
    return classes.complete() ? reads.yesNo(true) : classes.yesNo(false);
}

RuleAnswer improvingCheck(const RuleContext& context)
{
    Reads reads;
    const auto [last, before] = racesCompared(reads, context);
    if (before == nullptr) {
        return reads.yesNo(false);
    }
    // The class is read apart: it can only take away an improvement that the lengths show.
    Reads classes;
    const std::optional<ClassChange> change = classChangeBetween(classes, *before, *last);
    reads.keepFields(classes);
    if (change && change->after < change->before) {
        return reads.yesNo(false);  // dropping in class: a good showing is to be expected
    }
    const auto now = readFormCalls(reads, *last);
    const auto then = readFormCalls(reads, *before);
    constexpr int consecutive = 3;
    int run = 0;
    int runOrOpen = 0;
    bool couldBe = false;
    for (std::size_t i = 0; i < now.size(); ++i) {
        const Closer closer = closerAt(now[i], then[i]);
        run = closer == Closer::Yes ? run + 1 : 0;
        runOrOpen = closer != Closer::No ? runOrOpen + 1 : 0;
        if (run >= consecutive) {
            return classes.complete() ? reads.yesNo(true) : classes.yesNo(false);
        }
        couldBe = couldBe || runOrOpen >= consecutive;
    }
    if (couldBe) {
        noteFirstEmpty(reads, *last, now);
        noteFirstEmpty(reads, *before, then);
    }
    return reads.yesNo(false);
}

}  // namespace qzm::pp
