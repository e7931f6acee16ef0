// The form questionnaire: one table of steps, each with its screen, the letter its answer is tested
// against and the two ways on, walked from RecentRace until a verdict or a hand-over to the form points.
#include "form/questionnaire.hpp"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>

#include "card/rating_letters.hpp"
#include "console/dialogue.hpp"
#include "console/questions.hpp"
#include "form/form_points.hpp"
#include "form/screen_notation.hpp"

namespace qzm {

namespace {

using namespace form;

// What the questionnaire has learnt on its way that later steps test.
struct FormState {
    std::int16_t todaySurface = 0;     // 1 dirt, 2 turf
    std::int16_t lastRaceSurface = 0;  // 1 dirt, 2 turf
    bool dirtRecheckUsed = false;
};

enum class Step {
    RecentRace,
    StakesException,
    RecentWorkouts,
    Surfaces,
    TurfExperience,
    TurfForm,
    LastRaceWin,
    GainOfFive,
    FinishedSecond,
    CloseAtTwoCalls,
    InContention,
    CloseAtAnyPoint,
    ModerateClassDrop,
    GainOfThree,
    ClassDrop,
    SurfaceSwitch,
    DirtRecheck,
    NotQualifiedOnForm,
    DumpCheck,
    DumpEnding,
    // Where the questionnaire ends: the two verdicts and the three hand-overs to the form points.
    RateAbility,
    NotQualified,
    CheckBigWin,
    SettleFormPoints,
    CheckDecline,
};
using enum Step;

constexpr bool endsQuestionnaire(Step step)
{
    return step >= RateAbility;
}

using Action = void (*)(Console&, FormState&);

// One way out of a step: the rating it sets, what it does on the way, and the step it leads to.
struct Branch {
    std::optional<FormRating> rating;  // nothing: the rating is kept
    Action action = nullptr;
    Step next = NotQualified;
};

constexpr Branch go(Step next)
{
    return {std::nullopt, nullptr, next};
}

constexpr Branch rate(FormRating rating, Step next)
{
    return {rating, nullptr, next};
}

constexpr Branch then(Action action, Step next)
{
    return {std::nullopt, action, next};
}

constexpr Branch clearThen(Step next)
{
    return then([](Console& console, FormState&) { clear(console); }, next);
}

// A step without a question has only one way on.
constexpr Branch none{};

// What decides between the two ways: the answer to a yes/no question tested against one letter, or
// the surfaces given (a step without a yes/no question), or nothing (an ending).
struct Test {
    char letter = 0;
    bool (*condition)(const FormState&) = nullptr;
};

constexpr Test answer(char letter)
{
    return {letter, nullptr};
}

constexpr Test when(bool (*condition)(const FormState&))
{
    return {0, condition};
}

constexpr Test noQuestion{};

bool turfTodayAfterDirt(const FormState& state)
{
    return state.todaySurface == 2 && state.lastRaceSurface == 1;
}

bool dirtTodayAfterTurfNotRechecked(const FormState& state)
{
    return state.todaySurface == 1 && state.lastRaceSurface == 2 && !state.dirtRecheckUsed;
}

using StepScreen = void (*)(Console&, std::string_view name, FormState&);

struct StepRow {
    Step step;
    Test test;
    Branch onMatch;
    Branch otherwise;
    StepScreen screen;           // everything the step shows before its question proper
    std::string_view question;   // the prompt of the yes/no question
};

// The re-check taken: the last-race questions are put again, for the dirt race before the turf race.
void takeDirtRecheck(Console& console, FormState& state)
{
    state.dirtRecheckUsed = true;
    emptyLine(console);
    line(console, {"Let's check the form in that dirt race..."});
    emptyLine(console);
    emptyLine(console);
    keyWait(console, QuestionId::DirtRecheckKey);
}

constexpr StepRow questionnaire[] = {
    // step               tested                       on a match                    on any other answer
    {RecentRace,          answer('N'),                 go(StakesException),          clearThen(Surfaces),
     [](Console& console, std::string_view, FormState&) {
         questionFrom(console);
     },
     "Has this horse raced within the past 28 days (y/n)"},

    {StakesException,     answer('N'),                 rate(U, RateAbility),         go(RecentWorkouts),
     [](Console& console, std::string_view name, FormState&) {
         clear(console);
         emptyLine(console);
         line(console, {"Horses that haven't raced for more than four weeks cannot"});
         line(console, {"be safely assumed to be in good form.  However, a stakes"});
         line(console, {"horse or a high-priced allowance horse may sometimes be"});
         line(console, {"the exception to this rule."});
         emptyLine(console);
         line(console, {"Is ", name, " a stakes horse or a high-priced"});
         questionFrom(console);
     },
     "allowance horse (y/n)"},

    {RecentWorkouts,      answer('N'),                 clearThen(Surfaces),          rate(Q, RateAbility),
     [](Console& console, std::string_view, FormState&) {
         emptyLine(console);
         line(console, {"Has this horse had four recent workouts, reasonably evenly"});
         line(console, {"spaced, with at least one that was fairly fast (12 seconds"});
         questionFrom(console);
     },
     "per furlong or less) among them (y/n)"},

    {Surfaces,            when(turfTodayAfterDirt),    go(TurfExperience),           go(LastRaceWin),
     [](Console& console, std::string_view, FormState& state) {
         questionFrom(console);
         state.todaySurface =
             askInteger(console, QuestionId::TodaySurface, "Is the surface for today's race (1) dirt or (2) turf");
         emptyLine(console);
         questionFrom(console);
         state.lastRaceSurface = askInteger(console, QuestionId::LastRaceSurface,
                                            "Was the surface for this horse's last race (1) dirt or (2) turf");
     },
     ""},

    {TurfExperience,      answer('N'),                 rate(U, RateAbility),         go(TurfForm),
     [](Console& console, std::string_view, FormState&) {
         emptyLine(console);
         questionFrom(console);
     },
     "Has this horse ever run on the turf before (y/n)"},

    {TurfForm,            answer('N'),                 rate(U, RateAbility),         go(LastRaceWin),
     [](Console& console, std::string_view, FormState&) {
         emptyLine(console);
         line(console, {"Did this horse show good form (20% wins, or 33% wins + places)"});
         questionFrom(console);
     },
     "in those previous turf races (y/n)"},

    {LastRaceWin,         answer('Y'),                 rate(Q, CheckBigWin),         go(GainOfFive),
     [](Console& console, std::string_view name, FormState&) {
         clear(console);
         questionFrom(console, {"Did ", name});
     },
     " win its last race (y/n)"},

    {GainOfFive,          answer('Y'),                 rate(Q, SettleFormPoints),    go(FinishedSecond),
     [](Console& console, std::string_view name, FormState&) {
         clear(console);
         line(console, {"Did ", name, ", in its last race, make a gain of 5 (horses"});
         line(console, {"passed, or lengths gained on the leader, or a combination of"});
         line(console, {"the two) at the end of which it was less than 6 lengths"});
         questionFrom(console);
     },
     "behind the leader (y/n)"},

    {FinishedSecond,      answer('Y'),                 rate(Q, DumpCheck),           go(CloseAtTwoCalls),
     [](Console& console, std::string_view name, FormState&) {
         clear(console);
         questionFrom(console, {"Did ", name});
     },
     " finish second in its last race (y/n)"},

    {CloseAtTwoCalls,     answer('Y'),                 rate(Q, DumpCheck),           go(InContention),
     [](Console& console, std::string_view name, FormState&) {
         clear(console);
         line(console, {"Was ", name, " less than 3 lengths behind the leader at any"});
         questionFrom(console);
     },
     "two calls of its last race (y/n)"},

    {InContention,        answer('Y'),                 rate(Q, DumpCheck),           go(CloseAtAnyPoint),
     [](Console& console, std::string_view name, FormState&) {
         clear(console);
         line(console, {"Did ", name, ", in its last race, keep within 6 lengths"});
         line(console, {"of the leader at all times (and thus stay in contention)"});
         line(console, {"while never gaining or losing more than 2 lengths between"});
         questionFrom(console);
     },
     "any two successive calls (y/n)"},

    {CloseAtAnyPoint,     answer('Y'),                 go(ModerateClassDrop),        go(GainOfThree),
     [](Console& console, std::string_view name, FormState&) {
         clear(console);
         line(console, {"Was ", name, " less than 3 lengths behind the leader at any"});
         questionFrom(console);
     },
     "point in its last race (y/n)"},

    {ModerateClassDrop,   answer('Y'),                 rate(Q, DumpCheck),           go(GainOfThree),
     [](Console& console, std::string_view name, FormState&) {
         emptyLine(console);
         line(console, {"Is ", name, " dropping in class by at least 20% but less than"});
         questionFrom(console);
     },
     "40% from its last race (y/n)"},

    {GainOfThree,         answer('Y'),                 go(ClassDrop),                go(SurfaceSwitch),
     [](Console& console, std::string_view name, FormState&) {
         clear(console);
         line(console, {"Did ", name, ", in its last race, make a gain of 3 (horses"});
         line(console, {"passed, or lengths gained on the leader, or a combination of"});
         line(console, {"the two) at the end of which it was less than 6 lengths"});
         questionFrom(console);
     },
     "behind the leader (y/n)"},

    {ClassDrop,           answer('Y'),                 rate(Q, DumpCheck),           go(SurfaceSwitch),
     [](Console& console, std::string_view name, FormState&) {
         emptyLine(console);
         line(console, {"Is ", name, " dropping in class from its last"});
         questionFrom(console);
     },
     "race (y/n)"},

    {SurfaceSwitch,       when(dirtTodayAfterTurfNotRechecked), go(DirtRecheck),     go(NotQualifiedOnForm),
     [](Console& console, std::string_view, FormState&) {
         clear(console);
     },
     ""},

    {DirtRecheck,         answer('Y'),                 then(takeDirtRecheck, LastRaceWin), rate(U, RateAbility),
     [](Console& console, std::string_view name, FormState&) {
         line(console, {"Did ", name, " have a race on dirt within 28 days"});
         questionFrom(console);
     },
     "prior to its last turf race (y/n)"},

    {NotQualifiedOnForm,  noQuestion,                  none,                         rate(NQ, NotQualified),
     [](Console& console, std::string_view name, FormState&) {
         clear(console);
         line(console, {"It appears that ", name, " just isn't qualified on form, and"});
         line(console, {"therefore should be dismissed from further consideration."});
     },
     ""},

    {DumpCheck,           answer('Y'),                 go(DumpEnding),               go(CheckDecline),
     [](Console& console, std::string_view name, FormState&) {
         clear(console);
         line(console, {"Is ", name, " dropping in class from its last race by 40%"});
         questionFrom(console);
     },
     "or more (y/n)"},

    {DumpEnding,          noQuestion,                  none,                         rate(NQ, NotQualified),
     [](Console& console, std::string_view name, FormState&) {
         emptyLine(console);
         line(console, {name, " is dropping too much in class, indicating"});
         line(console, {"that its trainer is trying to dump it.  Therefore it must"});
         line(console, {"be considered Not Qualified on form."});
     },
     ""},
};

// Each row stands at the place of its step, so that a step finds its row at once.
constexpr bool rowsInStepOrder()
{
    for (std::size_t i = 0; i < std::size(questionnaire); ++i) {
        if (questionnaire[i].step != static_cast<Step>(i)) {
            return false;
        }
    }
    return std::size(questionnaire) == static_cast<std::size_t>(RateAbility);
}
static_assert(rowsInStepOrder());

const StepRow& rowOf(Step step)
{
    return questionnaire[static_cast<std::size_t>(step)];
}

// The question of a step that asks a yes/no question.
constexpr QuestionId questionOf(Step step)
{
    switch (step) {
    case RecentRace: return QuestionId::RecentRace;
    case StakesException: return QuestionId::StakesException;
    case RecentWorkouts: return QuestionId::RecentWorkouts;
    case TurfExperience: return QuestionId::TurfExperience;
    case TurfForm: return QuestionId::TurfForm;
    case LastRaceWin: return QuestionId::LastRaceWin;
    case GainOfFive: return QuestionId::GainOfFive;
    case FinishedSecond: return QuestionId::FinishedSecond;
    case CloseAtTwoCalls: return QuestionId::CloseAtTwoCalls;
    case InContention: return QuestionId::InContention;
    case CloseAtAnyPoint: return QuestionId::CloseAtAnyPoint;
    case ModerateClassDrop: return QuestionId::ModerateClassDrop;
    case GainOfThree: return QuestionId::GainOfThree;
    case ClassDrop: return QuestionId::ClassDrop;
    case DirtRecheck: return QuestionId::DirtRecheck;
    case DumpCheck: return QuestionId::DumpCheck;
    default: return QuestionId::RecentRace;  // the steps without a yes/no question ask none
    }
}

bool takesMatch(const StepRow& row, Console& console, const FormState& state)
{
    if (row.test.letter != 0) {
        // A match is the tested letter: a no where 'N' is tested, a yes where 'Y' is.
        const YesNoAnswer match = row.test.letter == 'N' ? YesNoAnswer::No : YesNoAnswer::Yes;
        return askYesNo(console, questionOf(row.step), row.question, row.test.letter) == match;
    }
    if (row.test.condition != nullptr) {
        return row.test.condition(state);
    }
    return false;
}

// One step: its screen, its question, and the way its answer takes. Gives the step that follows.
Step takeStep(Console& console, HorseEntry& horse, FormState& state, Step step)
{
    const StepRow& row = rowOf(step);
    row.screen(console, horse.name, state);
    const Branch& branch = takesMatch(row, console, state) ? row.onMatch : row.otherwise;
    if (branch.rating) {
        horse.formRating = *branch.rating;
    }
    if (branch.action != nullptr) {
        branch.action(console, state);
    }
    return branch.next;
}

FormVerdict endOfQuestionnaire(Console& console, HorseEntry& horse, HorseRating& rating, Step end)
{
    switch (end) {
    case NotQualified: return FormVerdict::NotQualified;
    case CheckBigWin: return checkBigWin(console, horse, rating);
    case SettleFormPoints: return settleFormPoints(console, horse, rating);
    case CheckDecline: return checkDecline(console, horse, rating);
    default: return FormVerdict::RateAbility;  // RateAbility, the one end left
    }
}

}  // namespace

FormVerdict analyseForm(Console& console, HorseEntry& horse, HorseRating& rating)
{
    FormState state;
    Step step = RecentRace;
    while (!endsQuestionnaire(step)) {
        step = takeStep(console, horse, state, step);
    }
    return endOfQuestionnaire(console, horse, rating, step);
}

}  // namespace qzm
