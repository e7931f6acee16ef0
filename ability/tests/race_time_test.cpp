/*
 * Pins the handling of typed race times: fifths into seconds, a time at one distance into its
 * equivalent from a table, and the profile that says which distances can be rated and with which
 * prompts. Floats are compared exactly, since the lookup matches a typed time by its exact float
 * and lets a near value pass unchanged. The tables are written out again here as text grids, which
 * are checked cell by cell, then by their number of entries and just past their ends.
 */
#include "ability/race_time.hpp"

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace qzm {
namespace {

// Reads a decimal put together at run time as the same float that a literal such as 58.1f gives,
// so the two can be compared exactly.
float single(const std::string& decimal) { return std::strtof(decimal.c_str(), nullptr); }

TEST(FifthsToSeconds, TurnsTheFifthsDigitIntoTenthsWithTheErrorsOfSinglePrecision)
{
    struct Case {
        float fifths;
        float seconds;  // what the steps give, near but not always the float of the decimal
    };
    // The digit after the point counts fifths of 0.2 seconds: 46.3 is 46 + 3 x 0.2 = 46.6, and
    // 46.7 is 46 + 7 x 0.2 = 47.4. The expected values have enough digits to name one float, as
    // EXPECT_EQ allows no tolerance.
    const std::vector<Case> cases{
        {46.0f, 46.0f},
        {46.3f, 46.5999984741f},
        {46.4f, 46.8000030518f},  // the float of 46.8 is 46.7999992371
        {69.2f, 69.3999938965f},  // the float of 69.4 is 69.4000015259
        {70.1f, 70.1999969482f},
        {96.4f, 96.8000030518f},
        {46.7f, 47.4000015259f},  // the digit is not checked
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fifthsToSeconds(c.fifths), c.seconds) << c.fifths;
    }
}

// A table written as the handicapping method prints it: per whole second the equivalents of x.0 to
// x.4, a dash for a typed time that is not in the table.
struct TableGrid {
    DistanceCode code;
    // The whole second comes first, then five cells for the fifths 0 to 4. They are read word by
    // word, so the spacing is free but a gap needs its dash.
    std::vector<std::string> rows;
};

// Rows must stay in ascending order, because the check past the ends takes its limits from the
// first and last row. Repeated values are intended: for code 5 both 76.3 and 76.4 give 70.2.
const std::vector<TableGrid> tableGrids{
    {2,
     {"57  -    -    69.2 69.3 70.0", "58  70.2 70.3 70.4 71.0 71.1", "59  71.2 71.3 72.1 72.2 72.3",
      "60  72.4 73.0 73.1 73.3 73.4", "61  74.1 74.2 74.3 74.4 75.0", "62  75.1 75.2 75.4 -    -"}},
    {3,
     {"63  -    -    69.2 69.3 69.4", "64  70.1 70.2 70.3 70.4 71.0", "65  71.1 71.2 71.3 71.4 72.1",
      "66  72.2 72.3 72.4 73.0 73.1", "67  73.3 73.4 74.0 74.1 74.2", "68  74.3 74.4 75.0 75.1 75.2",
      "69  75.3 75.4 76.0 -    -"}},
    {5,
     {"75  -    -    -    69.2 69.3", "76  69.4 70.0 70.1 70.2 70.2", "77  70.3 70.4 71.0 71.0 71.1",
      "78  71.2 71.3 71.4 72.0 72.1", "79  72.2 72.3 72.4 73.0 73.1", "80  73.2 73.3 73.4 74.0 74.1",
      "81  74.2 74.3 74.4 74.4 75.0", "82  75.1 75.2 75.3 75.4 76.0", "83  76.0 -    -    -    -"}},
    {6,
     {"81  -    -    -    -    69.2", "82  69.3 69.4 70.0 70.1 70.2", "83  70.2 70.3 70.4 70.4 71.0",
      "84  71.0 71.1 71.2 71.2 71.4", "85  72.0 72.1 72.2 72.2 72.3", "86  72.4 72.4 73.0 73.1 73.2",
      "87  73.3 73.4 74.0 74.1 74.2", "88  74.2 74.3 74.4 74.4 75.0", "89  75.1 75.2 75.3 75.4 76.0",
      "90  76.0 -    -    -    -"}},
};

TEST(EquivalentTime, EveryTypedTimeOfTheFourTablesGivesItsEquivalentAndTheGapsPassUnchanged)
{
    for (const TableGrid& grid : tableGrids) {
        int entries = 0;
        for (const std::string& row : grid.rows) {
            std::istringstream cells(row);
            std::string second;
            cells >> second;
            for (int digit = 0; digit < 5; ++digit) {
                std::string cell;
                cells >> cell;
                // For code 2, row 57 and digit 2 make 57.2, whose cell is 69.2. Digit 0 has a
                // dash, so 57.0 must come back as it is.
                const float typed = single(second + "." + std::to_string(digit));
                const float expected = cell == "-" ? typed : single(cell);
                entries += cell == "-" ? 0 : 1;
                EXPECT_EQ(equivalentTime(grid.code, typed), expected) << "code " << grid.code << ", typed " << typed;
            }
        }
        // Catches a table entry that the cell loop can't see, such as one outside the grid. Code 2
        // has 3 + 5 + 5 + 5 + 5 + 3 = 26 entries.
        EXPECT_EQ(static_cast<std::size_t>(entries), ratedDistanceProfile(grid.code).equivalents.size());
        // the fifths just outside the grid
        const int first = std::stoi(grid.rows.front());
        const int last = std::stoi(grid.rows.back());
        for (const float outside : {single(std::to_string(first - 1) + ".4"), single(std::to_string(last + 1) + ".0")}) {
            EXPECT_EQ(equivalentTime(grid.code, outside), outside) << "code " << grid.code;
        }
    }
}

TEST(EquivalentTime, FollowsTheTablesWhereTheyBreakTheirOwnPattern)
{
    // The grid holds these entries too; here they are spelled out against being smoothed into a
    // regular sequence. For code 6, for instance, 84.2 and 84.3 share 71.2 and 84.4 jumps to 71.4.
    EXPECT_EQ(equivalentTime(2, 58.1f), 70.3f);
    EXPECT_EQ(equivalentTime(5, 76.3f), 70.2f);
    EXPECT_EQ(equivalentTime(5, 76.4f), 70.2f);
    EXPECT_EQ(equivalentTime(6, 84.3f), 71.2f);
    EXPECT_EQ(equivalentTime(6, 90.0f), 76.0f);
}

TEST(EquivalentTime, ConvertsATimeOnlyOnce)
{
    // A lookup that went on through the table with the converted time would end at 76.0 instead.
    EXPECT_EQ(equivalentTime(3, 63.2f), 69.2f);  // 69.2 is itself an entry, worth 76.0
    EXPECT_EQ(equivalentTime(3, 69.2f), 76.0f);
}

TEST(EquivalentTime, MatchesOnlyTheExactFloatOfATypedTime)
{
    // 57.25 lies between two typed times and is not rounded to either, and even the next float
    // above 57.2 finds no match.
    EXPECT_EQ(equivalentTime(2, single("57.25")), single("57.25"));
    EXPECT_EQ(equivalentTime(2, single("57.20")), 69.2f);
    EXPECT_EQ(equivalentTime(2, std::nextafter(57.2f, 58.0f)), std::nextafter(57.2f, 58.0f));
}

TEST(EquivalentTime, LeavesTimesOfDistancesWithoutATableUnchanged)
{
    // Codes 4 and 7 to 11 can be rated without a table, 1 and 12 are refused, and the others are
    // off the menu. Of the times, 58.1, 63.2, 76.3 and 84.3 are entries for codes 2, 3, 5 and 6,
    // so a lookup in the wrong table would show.
    for (const DistanceCode code : {4, 7, 8, 9, 10, 11, 1, 12, 0, -3, 13}) {
        for (const float time : {58.1f, 63.2f, 70.1f, 70.4f, 76.3f, 84.3f}) {
            EXPECT_EQ(equivalentTime(code, time), time) << "code " << code;
        }
    }
}

TEST(RatedDistanceProfile, DescribesEveryDistanceOfTheMenu)
{
    struct Row {
        DistanceCode code;
        std::string_view prompt;
        bool hasTable;
        int divisor;
        std::string_view label;
    };
    const std::string_view finalTime = "Time at end of race (in seconds and fifths)";
    const std::string_view sixFurlongs = "Time after 6 furlongs (in seconds and fifths)";
    const std::vector<Row> rows{
        {2, finalTime, true, 1, "at end of race"},
        {3, finalTime, true, 1, "at end of race"},
        {4, finalTime, false, 1, "at end of race"},
        {5, finalTime, true, 1, "at end of race"},
        {6, finalTime, true, 1, "at end of race"},
        {7, sixFurlongs, false, 1, "after 6 furlongs"},
        {8, sixFurlongs, false, 1, "after 6 furlongs"},
        {9, sixFurlongs, false, 1, "after 6 furlongs"},
        {10, sixFurlongs, false, 1, "after 6 furlongs"},
        {11, "Time after a mile (in seconds and fifths)", false, 2, "after a mile"},
    };
    for (const Row& row : rows) {
        const RatedDistanceProfile profile = ratedDistanceProfile(row.code);
        EXPECT_TRUE(profile.rated) << row.code;
        EXPECT_EQ(profile.secondTimePrompt, row.prompt) << row.code;
        EXPECT_EQ(!profile.equivalents.empty(), row.hasTable) << row.code;
        EXPECT_EQ(profile.lateFractionDivisor, row.divisor) << row.code;
        EXPECT_EQ(profile.secondCallLabel, row.label) << row.code;
    }
}

TEST(RatedDistanceProfile, RefusesTheShortestAndLongestDistanceAndCodesOffTheMenu)
{
    struct Refusal {
        DistanceCode code;
        std::string_view message;
    };
    // Codes 1 and 12 are on the menu yet refused, each in its own words, while codes off the menu
    // share one message. The last two are the ends of the 16-bit range.
    const std::vector<Refusal> refusals{
        {1, "Don't use such a short race -- choose another..."},
        {12, "Don't use such a long race -- choose another..."},
        {0, "There is no such distance -- choose another..."},
        {-1, "There is no such distance -- choose another..."},
        {13, "There is no such distance -- choose another..."},
        {32767, "There is no such distance -- choose another..."},
        {-32768, "There is no such distance -- choose another..."},
    };
    for (const Refusal& refusal : refusals) {
        const RatedDistanceProfile profile = ratedDistanceProfile(refusal.code);
        EXPECT_FALSE(profile.rated) << refusal.code;
        EXPECT_EQ(profile.refusal, refusal.message) << refusal.code;
    }
}

}  // namespace
}  // namespace qzm
