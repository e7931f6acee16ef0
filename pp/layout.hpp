#pragma once
// The comma-delimited single-file layout of a past-performance data file, one line per horse entered:
// today's race, the horse, its workouts and its past races ("pacelines"). The fields that qzm reads,
// numbered as the layout numbers them, from 1, after the layout's own list, "Data structure for comma
// delimited PP's in the Single File format". The other fields are read past, never looked at.
#include <span>
#include <string>
#include <string_view>

namespace qzm::pp {

inline constexpr int layoutFieldCount = 1435;  // every line has exactly these
inline constexpr int workoutsPerLine = 12;
inline constexpr int pacelinesPerLine = 10;

enum class FieldKind {
    Text,     // as written, without its quotes
    Integer,  // an optional minus and digits
    Decimal,  // an optional minus, digits and at most two decimals (999.99)
    Date,     // YYYYMMDD
};

// One field, or a run of consecutive fields that hold one value of each workout or paceline, the
// most recent first.
struct LayoutField {
    int first = 0;
    int count = 1;  // 1, workoutsPerLine or pacelinesPerLine
    FieldKind kind = FieldKind::Text;
    std::string_view meaning;

    // The field of the `index`-th workout or paceline, from 1 (the most recent).
    constexpr int number(int index = 1) const { return first + index - 1; }
    constexpr int last() const { return first + count - 1; }
};

namespace field {

// Today's race: the same on every line of the race.
inline constexpr LayoutField track{1, 1, FieldKind::Text, "track"};
inline constexpr LayoutField date{2, 1, FieldKind::Date, "date"};
inline constexpr LayoutField raceNumber{3, 1, FieldKind::Integer, "race number"};
inline constexpr LayoutField distance{6, 1, FieldKind::Integer, "distance in yards"};  // negative: about
inline constexpr LayoutField surface{7, 1, FieldKind::Text, "surface"};
inline constexpr LayoutField raceType{9, 1, FieldKind::Text, "race type"};
inline constexpr LayoutField raceClass{11, 1, FieldKind::Text, "race classification"};
inline constexpr LayoutField purse{12, 1, FieldKind::Integer, "purse"};
inline constexpr LayoutField claimingPrice{13, 1, FieldKind::Integer, "claiming price"};
inline constexpr LayoutField allWeather{25, 1, FieldKind::Text, "all-weather surface flag"};

// The horse entered.
inline constexpr LayoutField postPosition{4, 1, FieldKind::Integer, "post position"};
inline constexpr LayoutField entry{5, 1, FieldKind::Text, "entry"};  // S: scratched
inline constexpr LayoutField horseClaimingPrice{14, 1, FieldKind::Integer, "horse's claiming price"};
inline constexpr LayoutField programNumber{43, 1, FieldKind::Text, "program number"};
inline constexpr LayoutField horseName{45, 1, FieldKind::Text, "horse name"};

// The horse's records: starts, wins, places, shows and earnings, five consecutive fields each.
inline constexpr LayoutField distanceStarts{65, 1, FieldKind::Integer, "starts at today's distance"};
inline constexpr LayoutField trackStarts{70, 1, FieldKind::Integer, "starts at today's track"};
inline constexpr LayoutField turfStarts{75, 1, FieldKind::Integer, "turf starts"};
inline constexpr LayoutField wetStarts{80, 1, FieldKind::Integer, "wet starts"};
inline constexpr LayoutField lifetimeStarts{97, 1, FieldKind::Integer, "lifetime starts"};
inline constexpr LayoutField daysSinceLastRace{224, 1, FieldKind::Integer, "days since last race"};

// Workouts, the most recent first.
inline constexpr LayoutField workoutDate{102, workoutsPerLine, FieldKind::Date, "date"};
inline constexpr LayoutField workoutTime{114, workoutsPerLine, FieldKind::Decimal, "time"};  // negative: fastest
inline constexpr LayoutField workoutTrack{126, workoutsPerLine, FieldKind::Text, "track"};
inline constexpr LayoutField workoutDistance{138, workoutsPerLine, FieldKind::Integer, "distance in yards"};

// Pacelines, the most recent first.
inline constexpr LayoutField pacelineDate{256, pacelinesPerLine, FieldKind::Date, "date"};
inline constexpr LayoutField pacelineDaysSincePrevious{266, pacelinesPerLine, FieldKind::Integer,
                                                       "days since the race before"};
inline constexpr LayoutField pacelineTrack{276, pacelinesPerLine, FieldKind::Text, "track"};
inline constexpr LayoutField pacelineRaceNumber{296, pacelinesPerLine, FieldKind::Integer, "race number"};
inline constexpr LayoutField pacelineTrackCondition{306, pacelinesPerLine, FieldKind::Text, "track condition"};
inline constexpr LayoutField pacelineDistance{316, pacelinesPerLine, FieldKind::Integer, "distance in yards"};
inline constexpr LayoutField pacelineSurface{326, pacelinesPerLine, FieldKind::Text, "surface"};
inline constexpr LayoutField pacelineEntrants{346, pacelinesPerLine, FieldKind::Integer, "number of entrants"};
inline constexpr LayoutField pacelineRaceClass{536, pacelinesPerLine, FieldKind::Text, "race classification"};
inline constexpr LayoutField pacelineClaimingPrice{546, pacelinesPerLine, FieldKind::Integer, "claiming price"};
inline constexpr LayoutField pacelinePurse{556, pacelinesPerLine, FieldKind::Integer, "purse"};
// Positions are text: a number, or a letter where the horse missed the call (fell, pulled up...).
inline constexpr LayoutField startPosition{566, pacelinesPerLine, FieldKind::Text, "start call position"};
inline constexpr LayoutField firstCallPosition{576, pacelinesPerLine, FieldKind::Text, "first call position"};
inline constexpr LayoutField secondCallPosition{586, pacelinesPerLine, FieldKind::Text, "second call position"};
inline constexpr LayoutField stretchPosition{606, pacelinesPerLine, FieldKind::Text, "stretch call position"};
inline constexpr LayoutField finishPosition{616, pacelinesPerLine, FieldKind::Text, "finish position"};
// The lead margin where the horse led at the call, else the lengths it was beaten.
inline constexpr LayoutField startLeadMargin{636, pacelinesPerLine, FieldKind::Decimal,
                                             "start call lengths behind or lead margin"};
inline constexpr LayoutField startBeaten{646, pacelinesPerLine, FieldKind::Decimal, "start call lengths behind"};
inline constexpr LayoutField firstCallLeadMargin{656, pacelinesPerLine, FieldKind::Decimal,
                                                 "first call lengths behind or lead margin"};
inline constexpr LayoutField firstCallBeaten{666, pacelinesPerLine, FieldKind::Decimal,
                                             "first call lengths behind"};
inline constexpr LayoutField secondCallLeadMargin{676, pacelinesPerLine, FieldKind::Decimal,
                                                  "second call lengths behind or lead margin"};
inline constexpr LayoutField secondCallBeaten{686, pacelinesPerLine, FieldKind::Decimal,
                                              "second call lengths behind"};
inline constexpr LayoutField stretchLeadMargin{716, pacelinesPerLine, FieldKind::Decimal,
                                               "stretch call lengths behind or lead margin"};
inline constexpr LayoutField stretchBeaten{726, pacelinesPerLine, FieldKind::Decimal, "stretch call lengths behind"};
inline constexpr LayoutField finishLeadMargin{736, pacelinesPerLine, FieldKind::Decimal,
                                              "finish lengths behind or winning margin"};
inline constexpr LayoutField finishBeaten{746, pacelinesPerLine, FieldKind::Decimal, "finish lengths behind"};
// The leader's fractions and the winner's time, in seconds and hundredths.
inline constexpr LayoutField fraction2f{876, pacelinesPerLine, FieldKind::Decimal, "2-furlong fraction"};
inline constexpr LayoutField fraction4f{896, pacelinesPerLine, FieldKind::Decimal, "4-furlong fraction"};
inline constexpr LayoutField fraction6f{916, pacelinesPerLine, FieldKind::Decimal, "6-furlong fraction"};
inline constexpr LayoutField fractionMile{936, pacelinesPerLine, FieldKind::Decimal, "mile fraction"};
inline constexpr LayoutField finalTime{1036, pacelinesPerLine, FieldKind::Decimal, "final time"};
inline constexpr LayoutField pacelineRaceType{1086, pacelinesPerLine, FieldKind::Text, "race type"};
inline constexpr LayoutField pacelineLowestClaimingPrice{1202, pacelinesPerLine, FieldKind::Integer,
                                                         "lowest claiming price of the race"};
inline constexpr LayoutField pacelineHighestClaimingPrice{1212, pacelinesPerLine, FieldKind::Integer,
                                                          "highest claiming price of the race"};
inline constexpr LayoutField pacelineAllWeather{1403, pacelinesPerLine, FieldKind::Text, "all-weather surface flag"};

}  // namespace field

// A record's fields follow its starts: wins, places, shows, earnings.
enum class RecordField { Starts, Wins, Places, Shows, Earnings };
inline constexpr int recordFieldCount = 5;
constexpr int recordFieldNumber(const LayoutField& starts, RecordField which)
{
    return starts.first + static_cast<int>(which);
}

// Every field that qzm reads, in field order; the records' five fields each.
std::span<const LayoutField> layoutFields();

// The field or run of fields that holds field `number`; nothing for a field that qzm does not read.
const LayoutField* layoutFieldOf(int number);

// The field's name for a message: "finish position of paceline 1", "time of workout 3", "horse name";
// empty for a field that qzm does not read.
std::string fieldName(int number);

}  // namespace qzm::pp
