#include "report/csv_rows.hpp"

#include <string>

#include <gtest/gtest.h>

#include "report/tests/report_fixtures.hpp"

namespace qzm {
namespace {

using test::horse;
using test::raceCard;

TEST(CsvRows, FieldsAreQuotedOnlyWhereAReaderNeedsIt)
{
    struct Case {
        std::string_view text;
        std::string_view field;
    };
    for (const Case& c : {
             Case{"SEA BISCUIT", "SEA BISCUIT"},
             Case{"", ""},
             Case{"12", "12"},
             Case{"SMITH, JR", "\"SMITH, JR\""},
             Case{"O\"BRIEN", "\"O\"\"BRIEN\""},
             Case{"\"", "\"\"\"\""},
             Case{"TWO\r\nLINES", "\"TWO\r\nLINES\""},
             Case{"LF\nONLY", "\"LF\nONLY\""},
             Case{" LEADING", "\" LEADING\""},
             Case{"TRAILING ", "\"TRAILING \""},
             Case{"IN BETWEEN", "IN BETWEEN"},
         }) {
        EXPECT_EQ(csvField(c.text), c.field) << c.text;
    }
    EXPECT_EQ(csvRow({"a", "b,c", ""}), "a,\"b,c\",\r\n");
}

TEST(CsvRows, OneRowPerHorseInTheOrderEnteredWithTheCardsTextsInUtf8)
{
    // Code page 437: 0x82 is e acute, 0x90 E acute, 0x9A U diaeresis.
    RaceCard card = raceCard("SARATOGA \"SPA\"", "Aug. 1, 1973", 7,
                                   {horse("CAF\x90 AU LAIT", 19, 0, 6, 0, U), horse("SMITH, JR", 23, 0, 6, 4, Q),
                                    horse("M\x9ANCHEN", 0, 0, 0, 0, NQ)});
    card.distanceCode = 4;
    card.horses[0].abilityPoints.racesRated = 1;  // its second slot holds no race; SMITH's, one of 0 points
    EXPECT_EQ(csvRaceRows(card),
              "\"SARATOGA \"\"SPA\"\"\",\"Aug. 1, 1973\",7,4,6 furlongs,CAF\u00C9 AU LAIT,19,,6,0,U\r\n"
              "\"SARATOGA \"\"SPA\"\"\",\"Aug. 1, 1973\",7,4,6 furlongs,\"SMITH, JR\",23,0,6,4,Q\r\n"
              "\"SARATOGA \"\"SPA\"\"\",\"Aug. 1, 1973\",7,4,6 furlongs,M\u00DCNCHEN,,,0,0,NQ\r\n");
}

TEST(CsvRows, NumbersAsTypedNamesWholeAndADistanceOffTheMenuWithoutAName)
{
    struct Case {
        std::int16_t distanceCode;
        std::string row;
    };
    for (const Case& c : {Case{12, "T,D,-3,12,1 1/2 miles,A NAME OF TWENTY-FIVE CHARS,26,25,2,2,Q\r\n"},
                          Case{8, "T,D,-3,8,1 mile 70 yds.,A NAME OF TWENTY-FIVE CHARS,26,25,2,2,Q\r\n"},
                          Case{13, "T,D,-3,13,,A NAME OF TWENTY-FIVE CHARS,26,25,2,2,Q\r\n"},
                          Case{0, "T,D,-3,0,,A NAME OF TWENTY-FIVE CHARS,26,25,2,2,Q\r\n"}}) {
        RaceCard card = raceCard("T", "D", -3, {horse("A NAME OF TWENTY-FIVE CHARS", 26, 25, 2, 2, Q)});
        card.distanceCode = c.distanceCode;
        EXPECT_EQ(csvRaceRows(card), c.row);
    }
}

TEST(CsvRows, HeaderNamesTheColumnsInOrder)
{
    EXPECT_EQ(csvHeader(), "Track,Date,Race No.,Distance Code,Distance,Horse,Ability Points 1,Ability Points 2,"
                           "Early Speed Points,Form Points,Form Rating\r\n");
}

}  // namespace
}  // namespace qzm
