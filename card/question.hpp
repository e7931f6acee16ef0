#pragma once
// What the dialogue asks, as a value: which question or key wait, and where on the card it stands.
// The dialogue names it at every question and key wait, so that whatever answers it can answer by
// what is asked rather than by how many replies came before.
#include <cstdint>
#include <string_view>

namespace qzm {

enum class QuestionId : std::uint8_t {
    // The race and the horse.
    Track,
    Date,
    RaceNumber,
    TodaysDistance,
    HorseName,
    // The form questionnaire, by its steps; the surfaces step asks two questions.
    RecentRace,
    StakesException,
    RecentWorkouts,
    TodaySurface,
    LastRaceSurface,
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
    DirtRecheck,
    DumpCheck,
    // The form points.
    WinMargin,
    FirstCallLead,
    EarlierRaceRecency,
    DecliningCheck,
    ImprovingCheck,
    // The ability rating, once for each past race rated.
    PastRaceDistance,
    FourFurlongTime,
    SecondTime,
    LengthsAtFour,
    LengthsAtSecondCall,
    AnotherPastRace,
    // Early speed.
    WithinTwoLengths,
    WithinFiveLengths,
    // The end of a horse and of a race.
    AnotherHorse,
    HardCopy,
    SaveFile,
    FileName,
    AnotherRace,
    // The key waits.
    TitleKey,
    DirtRecheckKey,
    BigWinKey,
    ImprovingHorseKey,
    NotQualifiedKey,
    HorseRatedKey,
    FifteenHorsesKey,
};

inline constexpr int questionIdCount = static_cast<int>(QuestionId::FifteenHorsesKey) + 1;

// Where a question stands, each counted from 1 and 0 where it does not apply: the race by its place
// in the run, the horse by its place in the race, the past race by the passes of the ability rating
// (refused ones included).
struct QuestionPlace {
    int race = 0;
    int horse = 0;
    int pastRace = 0;

    friend bool operator==(const QuestionPlace&, const QuestionPlace&) = default;
};

struct Asked {
    QuestionId id = QuestionId::Track;
    QuestionPlace place;

    friend bool operator==(const Asked&, const Asked&) = default;
};

// The id as written above ("RecentRace"): the name by which a user or a table refers to it.
constexpr std::string_view questionName(QuestionId id)
{
    using enum QuestionId;
    switch (id) {
    case Track: return "Track";
    case Date: return "Date";
    case RaceNumber: return "RaceNumber";
    case TodaysDistance: return "TodaysDistance";
    case HorseName: return "HorseName";
    case RecentRace: return "RecentRace";
    case StakesException: return "StakesException";
    case RecentWorkouts: return "RecentWorkouts";
    case TodaySurface: return "TodaySurface";
    case LastRaceSurface: return "LastRaceSurface";
    case TurfExperience: return "TurfExperience";
    case TurfForm: return "TurfForm";
    case LastRaceWin: return "LastRaceWin";
    case GainOfFive: return "GainOfFive";
    case FinishedSecond: return "FinishedSecond";
    case CloseAtTwoCalls: return "CloseAtTwoCalls";
    case InContention: return "InContention";
    case CloseAtAnyPoint: return "CloseAtAnyPoint";
    case ModerateClassDrop: return "ModerateClassDrop";
    case GainOfThree: return "GainOfThree";
    case ClassDrop: return "ClassDrop";
    case DirtRecheck: return "DirtRecheck";
    case DumpCheck: return "DumpCheck";
    case WinMargin: return "WinMargin";
    case FirstCallLead: return "FirstCallLead";
    case EarlierRaceRecency: return "EarlierRaceRecency";
    case DecliningCheck: return "DecliningCheck";
    case ImprovingCheck: return "ImprovingCheck";
    case PastRaceDistance: return "PastRaceDistance";
    case FourFurlongTime: return "FourFurlongTime";
    case SecondTime: return "SecondTime";
    case LengthsAtFour: return "LengthsAtFour";
    case LengthsAtSecondCall: return "LengthsAtSecondCall";
    case AnotherPastRace: return "AnotherPastRace";
    case WithinTwoLengths: return "WithinTwoLengths";
    case WithinFiveLengths: return "WithinFiveLengths";
    case AnotherHorse: return "AnotherHorse";
    case HardCopy: return "HardCopy";
    case SaveFile: return "SaveFile";
    case FileName: return "FileName";
    case AnotherRace: return "AnotherRace";
    case TitleKey: return "TitleKey";
    case DirtRecheckKey: return "DirtRecheckKey";
    case BigWinKey: return "BigWinKey";
    case ImprovingHorseKey: return "ImprovingHorseKey";
    case NotQualifiedKey: return "NotQualifiedKey";
    case HorseRatedKey: return "HorseRatedKey";
    case FifteenHorsesKey: return "FifteenHorsesKey";
    }
    return "";
}

// True for the key waits: they wait for a key, the others for an answer.
constexpr bool isKeyWait(QuestionId id)
{
    return id >= QuestionId::TitleKey;
}

}  // namespace qzm
