#include "pp/times.hpp"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace qzm::pp {
namespace {

TEST(FifthsText, RoundsHundredthsToTheNearestFifthHalfUpCarryingIntoTheSecond)
{
    struct Case {
        std::int32_t hundredths;
        std::string typed;
    };
    const std::vector<Case> cases{
        {7000, "70.0"}, {7009, "70.0"},  // below half a fifth: down
        {7010, "70.1"},                  // exactly half a fifth: up
        {7023, "70.1"},                  // 1.15 fifths
        {7029, "70.1"}, {7030, "70.2"},  // the half between the first and second fifth
        {7070, "70.4"}, {7089, "70.4"},
        {7090, "71.0"}, {7095, "71.0"},  // carried into the next second
        {4599, "46.0"}, {5999, "60.0"},
        {0, "0.0"}, {10, "0.1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fifthsText(c.hundredths), c.typed) << c.hundredths;
    }
}

TEST(SecondsText, KeepsBothDecimalsOfTheFile)
{
    EXPECT_EQ(secondsText(4620), "46.20");
    EXPECT_EQ(secondsText(7005), "70.05");
    EXPECT_EQ(secondsText(9600), "96.00");
}

TEST(HundredthsText, WritesNoMoreDecimalsThanTheLengthsNeed)
{
    struct Case {
        std::int32_t hundredths;
        std::string typed;
    };
    const std::vector<Case> cases{
        {0, "0"}, {300, "3"}, {150, "1.5"}, {25, "0.25"}, {1275, "12.75"}, {5, "0.05"}, {-50, "-0.5"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hundredthsText(c.hundredths), c.typed) << c.hundredths;
    }
}

}  // namespace
}  // namespace qzm::pp
