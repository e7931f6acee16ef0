#include "pp/read_card.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pp/layout.hpp"
#include "testing/pp_lines.hpp"

namespace qzm::pp {
namespace {

using test::PpLine;
using test::PpPaceline;
using test::PpRace;
using test::ppEntry;

Card read(const std::string& text)
{
    Card card;
    const std::optional<ReadError> error = readCard(text, card);
    EXPECT_FALSE(error) << error->text();
    return card;
}

TEST(ReadCard, GroupsTheLinesIntoRacesInFileOrderWithTheirEntriesAndPacelines)
{
    PpRace fifth{.number = 5, .yards = 1320};
    PpRace second{.number = 2, .yards = -1760, .surface = "T", .raceType = "AO"};
    PpLine first = ppEntry(fifth, "1", "FIRST HORSE");
    PpPaceline last{.date = "20261212", .yards = 1540, .surface = "T", .raceType = "G2"};
    last.positions[4] = "4";
    last.beaten[4] = 325;
    last.leadMargins[4] = 325;
    last.fraction6f = 7098;
    test::setPaceline(first, 1, last);
    PpPaceline before{.date = "20261101", .yards = 1760, .raceType = "XY"};
    before.positions[1] = "1";
    before.leadMargins[1] = 50;
    before.beaten[1] = 0;
    before.fractionMile = 9612;
    test::setPaceline(first, 2, before);
    first.set(field::workoutDate, "20261230", 1).set(field::workoutTime, "-35.40", 1);
    first.set(field::workoutDistance, "-880", 1).set(field::workoutDate, "20261222", 3);
    first.set(field::turfStarts, "4").set(field::turfStarts.first + 1, "1").set(field::lifetimeStarts, "12");
    const std::string text = first.text() + "\n" + ppEntry(second, "1A", "OTHER RACE").text() + "\n" +
                             ppEntry(fifth, "2", "SECOND HORSE").set(field::entry, "S").text() + "\n";

    const Card card = read(text);
    ASSERT_EQ(card.races.size(), 2u);
    const Race& race = card.races[0];
    EXPECT_EQ(race.raceNumber, 5);
    EXPECT_EQ(race.track, "AQU");
    EXPECT_EQ(race.date.text(), "01/03/2027");
    EXPECT_EQ(race.distance, (Distance{1320, false}));
    EXPECT_EQ(race.surface, Surface::Dirt);
    EXPECT_EQ(race.raceType, RaceType::Claiming);
    EXPECT_EQ(race.purse, 25000);
    EXPECT_EQ(race.claimingPrice, 16000);
    ASSERT_EQ(race.entries.size(), 2u);
    EXPECT_EQ(race.entries[0].name, "FIRST HORSE");
    EXPECT_EQ(race.entries[0].line, 1);
    EXPECT_FALSE(race.entries[0].scratched);
    EXPECT_EQ(race.entries[1].name, "SECOND HORSE");
    EXPECT_EQ(race.entries[1].line, 3);
    EXPECT_TRUE(race.entries[1].scratched);
    EXPECT_EQ(card.races[1].raceNumber, 2);
    EXPECT_EQ(card.races[1].distance, (Distance{1760, true}));
    EXPECT_EQ(card.races[1].surface, Surface::Turf);
    EXPECT_EQ(card.races[1].raceType, RaceType::AllowanceOptionalClaiming);
    EXPECT_EQ(card.races[1].entries[0].programNumber, "1A");

    const Entry& horse = race.entries[0];
    EXPECT_EQ(horse.turf.starts, 4);
    EXPECT_EQ(horse.turf.wins, 1);
    EXPECT_EQ(horse.turf.places, std::nullopt);
    EXPECT_EQ(horse.lifetime.starts, 12);
    ASSERT_EQ(horse.workouts.size(), 2u);  // the second is empty: left out
    EXPECT_EQ(horse.workouts[0].time, Time{3540});
    EXPECT_TRUE(horse.workouts[0].fastestOfDay);
    EXPECT_EQ(horse.workouts[0].distance, (Distance{880, true}));
    EXPECT_EQ(horse.workouts[1].number, 3);
    EXPECT_EQ(horse.workouts[1].time, std::nullopt);

    ASSERT_EQ(horse.pacelines.size(), 2u);
    const Paceline& p1 = horse.pacelines[0];
    EXPECT_EQ(p1.number, 1);
    EXPECT_EQ(p1.date, (Date{2026, 12, 12}));
    EXPECT_EQ(p1.distance, (Distance{1540, false}));
    EXPECT_EQ(p1.surface, Surface::Turf);
    EXPECT_EQ(p1.raceType, RaceType::Grade2);
    EXPECT_EQ(p1.entrants, 9);
    EXPECT_EQ(p1.finish().position, 4);
    EXPECT_EQ(p1.finish().beaten, Lengths{325});
    EXPECT_EQ(p1.start.position, 3);
    EXPECT_EQ(p1.at(Call::Second).beaten, Lengths{200});
    EXPECT_EQ(p1.fraction4f, Time{4600});
    EXPECT_EQ(p1.fraction6f, Time{7098});
    EXPECT_EQ(p1.fractionMile, std::nullopt);
    EXPECT_EQ(p1.finalTime, Time{7023});
    const Paceline& p2 = horse.pacelines[1];
    EXPECT_EQ(p2.raceType, RaceType::Other);
    EXPECT_EQ(p2.raceTypeCode, "XY");
    EXPECT_EQ(p2.at(Call::First).position, 1);
    EXPECT_EQ(p2.at(Call::First).leadMargin, Lengths{50});
    EXPECT_EQ(p2.at(Call::First).beaten, Lengths{0});
    EXPECT_EQ(p2.fractionMile, Time{9612});
}

TEST(ReadCard, ReadsCrLfLinesQuotesLetterPositionsAndAByteOrderMarkAsTheLayoutWritesThem)
{
    PpLine line = ppEntry(PpRace{}, "3", "SAY \"WHEN\", NOW");  // a quote and a comma inside quotes
    PpPaceline pulledUp;
    pulledUp.positions[4] = "Q";
    test::setPaceline(line, 1, pulledUp);
    line.setRaw(field::fraction4f.first, " 46.2 ");
    const Card card = read("\xEF\xBB\xBF" + line.text() + "\r\n\r\n" + line.text() + "\r\n");
    ASSERT_EQ(card.races.size(), 1u);
    EXPECT_EQ(card.races[0].track, "AQU");  // the byte order mark passed over
    ASSERT_EQ(card.races[0].entries.size(), 2u);
    const Entry& horse = card.races[0].entries[0];
    EXPECT_EQ(horse.name, "SAY \"WHEN\", NOW");
    EXPECT_EQ(horse.pacelines[0].finish().position, std::nullopt);
    EXPECT_EQ(horse.pacelines[0].finish().positionCode, "Q");
    EXPECT_EQ(horse.pacelines[0].fraction4f, Time{4620});
    EXPECT_EQ(card.races[0].entries[1].line, 3);  // the empty line counted, not read
}

// A line with one paceline, one field of it written as given.
std::string withField(int number, const std::string& raw)
{
    PpLine line = ppEntry(PpRace{}, "1", "A HORSE");
    test::setPaceline(line, 1, PpPaceline{});
    return line.setRaw(number, raw).text();
}

// The first `count` fields of a line.
std::string firstFields(const std::string& line, int count)
{
    std::size_t end = 0;
    for (int i = 0; i < count; ++i) {
        end = line.find(',', end + (i == 0 ? 0 : 1));
    }
    return line.substr(0, end);
}

TEST(ReadCard, RefusesALineThatIsNotOfTheLayoutNamingItsLineAndField)
{
    const std::string good = ppEntry(PpRace{}, "1", "A HORSE").text();
    const std::string goodLine = good + "\n";
    struct Case {
        std::string what;
        std::string text;
        std::string error;
    };
    const std::vector<Case> cases{
        {"truncated", goodLine + firstFields(good, 255) + "\n",
         "line 2, field 256 (date of paceline 1): the line ends after field 255 of the layout's 1435"},
        {"one field short", good.substr(0, good.rfind(',')) + "\n",
         "line 1, field 1435: the line ends after field 1434 of the layout's 1435"},
        {"one field too many", good + ",\n", "line 1, field 1436: the line has more fields than the layout's 1435"},
        {"not a number", withField(field::raceNumber.first, "5th"),
         "line 1, field 3 (race number): \"5th\" is not a whole number"},
        {"too many decimals", withField(field::finalTime.number(1), "70.234"),
         "line 1, field 1036 (final time of paceline 1): \"70.234\" is not a number of at most two decimals"},
        {"not a date", withField(field::date.first, "20270230"),
         "line 1, field 2 (date): \"20270230\" is not a date (YYYYMMDD)"},
        {"a date with a slash", withField(field::pacelineDate.number(3), "2026/12/01"),
         "line 1, field 258 (date of paceline 3): \"2026/12/01\" is not a date (YYYYMMDD)"},
        {"a letter in a paceline's number", withField(field::pacelineEntrants.number(1), "l2"),
         "line 1, field 346 (number of entrants of paceline 1): \"l2\" is not a whole number"},
        {"a needed field empty", withField(field::horseName.first, ""), "line 1, field 45 (horse name): it is empty"},
        {"a quote not closed", withField(field::horseName.first, "\"A HORSE"),
         "line 1, field 45 (horse name): its quote is not closed"},
        {"text after a quote", withField(field::horseName.first, "\"A\" HORSE"),
         "line 1, field 45 (horse name): text follows its closing quote"},
        {"a time in minutes", withField(field::fraction6f.number(1), "1:10.23"),
         "line 1, field 916 (6-furlong fraction of paceline 1): \"1:10.23\" is not a number of at most two decimals"},
        {"a binary file", goodLine + std::string("\x7f" "ELF\x02\x01\x00\x00", 8) + "\n",
         "line 2: a NUL byte: this is not a text file"},
        {"control bytes shown", withField(field::purse.first, "\x01\xff"),
         "line 1, field 12 (purse): \"\\x01\\xFF\" is not a whole number"},
        {"empty", "", "the file holds no line of the layout"},
        {"empty lines only", "\r\n\n", "the file holds no line of the layout"},
    };
    for (const Case& c : cases) {
        Card card;
        card.races.emplace_back();
        const std::optional<ReadError> error = readCard(c.text, card);
        ASSERT_TRUE(error) << c.what;
        EXPECT_EQ(error->text(), c.error) << c.what;
        EXPECT_TRUE(card.races.empty()) << c.what;
    }
}

TEST(ReadCard, LeavesAnEmptyFieldAbsentWhereTheLayoutAllowsIt)
{
    PpLine line = ppEntry(PpRace{}, "1", "A HORSE");
    line.set(field::surface, "").set(field::purse, "").set(field::claimingPrice, "");
    PpPaceline paceline;
    test::setPaceline(line, 1, paceline);
    line.set(field::finalTime, "", 1).set(field::finishBeaten, "", 1).set(field::finishPosition, "", 1);
    const Card card = read(line.text());
    const Race& race = card.races.at(0);
    EXPECT_EQ(race.surface, std::nullopt);
    EXPECT_EQ(race.purse, std::nullopt);
    EXPECT_EQ(race.claimingPrice, std::nullopt);
    const Paceline& p = race.entries.at(0).pacelines.at(0);
    EXPECT_EQ(p.finalTime, std::nullopt);
    EXPECT_EQ(p.finish().beaten, std::nullopt);
    EXPECT_EQ(p.finish().position, std::nullopt);
    EXPECT_EQ(p.finish().positionCode, "");
    EXPECT_EQ(p.fraction4f, Time{4600});
}

TEST(ReadCard, ReadsAGeneratedCardOfTwelveRaces)
{
    const Card card = read(test::ppCard(12, 14, 10, "\r\n"));
    ASSERT_EQ(card.races.size(), 12u);
    for (const Race& race : card.races) {
        ASSERT_EQ(race.entries.size(), 14u);
        for (const Entry& entry : race.entries) {
            EXPECT_EQ(entry.pacelines.size(), 10u);
        }
    }
}

TEST(ReadCardFile, SaysWhyAFileCannotBeRead)
{
    Card card;
    const std::optional<ReadError> error = readCardFile("/nonexistent/TRK0103.DRF", card);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->text(), "cannot be opened: No such file or directory");
}

}  // namespace
}  // namespace qzm::pp
