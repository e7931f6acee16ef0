#include "pp/field_values.hpp"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pp/date.hpp"

namespace qzm::pp {
namespace {

TEST(ReadHundredths, ReadsTheLayoutsDecimalsExactly)
{
    struct Case {
        std::string text;
        std::optional<std::int32_t> hundredths;
    };
    const std::vector<Case> cases{
        {"46.2", 4620},  {"46.20", 4620}, {"70.23", 7023}, {"3", 300},       {".5", 50},
        {"1.", 100},     {"-34.8", -3480}, {"0.05", 5},    {" 1.25 ", 125},  {"999.99", 99999},
        {"1.125", std::nullopt},  // finer than the layout writes
        {"", std::nullopt},      {"-", std::nullopt},  {".", std::nullopt},  {"1,5", std::nullopt},
        {"+1", std::nullopt},    {"1e2", std::nullopt}, {"1 5", std::nullopt}, {"--1", std::nullopt},
        {"10000000.00", std::nullopt},  // wider than any field
    };
    for (const Case& c : cases) {
        EXPECT_EQ(readHundredths(c.text), c.hundredths) << '"' << c.text << '"';
    }
}

TEST(ReadInteger, ReadsWholeNumbersAndNothingElse)
{
    struct Case {
        std::string text;
        std::optional<std::int32_t> value;
    };
    const std::vector<Case> cases{
        {"1760", 1760}, {"-1760", -1760}, {" 7 ", 7}, {"007", 7}, {"999999999", 999999999},
        {"1000000000", std::nullopt}, {"6f", std::nullopt}, {"1.0", std::nullopt}, {"", std::nullopt},
        {"-", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(readInteger(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(ReadDate, TakesEightDigitsOfADayInTheCalendar)
{
    EXPECT_EQ(readDate("20270103"), (Date{2027, 1, 3}));
    EXPECT_EQ(readDate("20240229"), (Date{2024, 2, 29}));
    EXPECT_EQ(readDate("20000229"), (Date{2000, 2, 29}));
    for (const char* notADate : {"20230229", "19000229", "20271301", "20270001", "20270100", "20270431",
                                 "2027013", "202701031", "2027-1-3", "0000101", "00000101", ""}) {
        EXPECT_EQ(readDate(notADate), std::nullopt) << notADate;
    }
}

TEST(Date, CountsDaysAcrossMonthsYearsAndLeapDays)
{
    EXPECT_EQ((Date{1970, 1, 1}).dayNumber(), 0);
    EXPECT_EQ((Date{2027, 1, 3}).dayNumber(), 20821);
    EXPECT_EQ(daysBetween(Date{2026, 12, 6}, Date{2027, 1, 3}), 28);
    EXPECT_EQ(daysBetween(Date{2024, 2, 28}, Date{2024, 3, 1}), 2);
    EXPECT_EQ(daysBetween(Date{2023, 2, 28}, Date{2023, 3, 1}), 1);
    EXPECT_EQ(daysBetween(Date{2027, 1, 3}, Date{2026, 1, 3}), -365);
    EXPECT_EQ((Date{2027, 1, 3}).text(), "01/03/2027");
    EXPECT_LT((Date{2026, 12, 31}), (Date{2027, 1, 1}));
}

}  // namespace
}  // namespace qzm::pp
