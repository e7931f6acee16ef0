// The readers of typed answers, as tables of typed lines and what they give.
#include "console/answers.hpp"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace qzm {
namespace {

struct IntegerCase {
    std::string_view typed;
    NumberStatus status;
    std::int16_t value;
};

TEST(IntegerAnswer, ReadsTheNumberRoundedOrRefusesIt)
{
    constexpr NumberStatus ok = NumberStatus::Accepted;
    constexpr NumberStatus refused = NumberStatus::Refused;
    constexpr NumberStatus overflow = NumberStatus::Overflow;
    const IntegerCase cases[] = {
        {"", ok, 0},
        {"   ", ok, 0},
        {"12", ok, 12},
        {"00012", ok, 12},
        {"1 2", ok, 12},
        {"\t-5", ok, -5},
        {"- 5", ok, -5},
        {"+7", ok, 7},
        {"1 e 2", ok, 100},
        // half to even, from the decimal digits as typed
        {"2.5", ok, 2},
        {"3.5", ok, 4},
        {"-2.5", ok, -2},
        {"2.51", ok, 3},
        {"2.4999", ok, 2},
        {"2.50000000000000000001", ok, 3},
        {"0.5", ok, 0},
        {".5", ok, 0},
        {".51", ok, 1},
        {"5.", ok, 5},
        {"0.0000000000000000000000000000007", ok, 0},
        // exponents: E or D, either case, with a sign
        {"1E2", ok, 100},
        {"1e2", ok, 100},
        {"1D2", ok, 100},
        {"1d+2", ok, 100},
        {"25E-1", ok, 2},
        {"35e-1", ok, 4},
        {"1E-10", ok, 0},
        {"1E99999999999999999999", overflow, 0},
        {"0E99999999999999999999", ok, 0},
        // &H and &O: their plain value, range-checked like any number
        {"&H1F", ok, 31},
        {"&h1f", ok, 31},
        {"&O17", ok, 15},
        {"&o17", ok, 15},
        {"-&H10", ok, -16},
        {"&H7FFF", ok, 32767},
        {"&H0000000000007FFF", ok, 32767},
        {"&H8000", overflow, 0},
        {"&HFFFF", overflow, 0},
        {"&O77777", ok, 32767},
        {"&O100000", overflow, 0},
        // the 16-bit range, after rounding
        {"32767", ok, 32767},
        {"-32768", ok, -32768},
        {"32768", overflow, 0},
        {"-32769", overflow, 0},
        {"32767.4", ok, 32767},
        {"32767.5", overflow, 0},
        {"-32768.5", ok, -32768},
        {"1E10", overflow, 0},
        // not a number, or something after it
        {"12abc", refused, 0},
        {"1,2", refused, 0},
        {"abc", refused, 0},
        {"-", refused, 0},
        {".", refused, 0},
        {"1E", refused, 0},
        {"1E+", refused, 0},
        {"1.2.3", refused, 0},
        {"5%", refused, 0},
        {"&H", refused, 0},
        {"&HG", refused, 0},
        {"&O8", refused, 0},
        {"&12", refused, 0},
        {"&H1F.5", refused, 0},
    };
    for (const IntegerCase& c : cases) {
        const IntegerAnswer answer = readIntegerAnswer(c.typed);
        EXPECT_EQ(answer.status, c.status) << "typed \"" << c.typed << "\"";
        if (c.status == NumberStatus::Accepted) {
            EXPECT_EQ(answer.value, c.value) << "typed \"" << c.typed << "\"";
        }
    }
}

struct SingleCase {
    std::string_view typed;
    NumberStatus status;
    float value;
};

TEST(SingleAnswer, ReadsTheNearestSinglePrecisionValue)
{
    constexpr NumberStatus ok = NumberStatus::Accepted;
    const SingleCase cases[] = {
        {"", ok, 0.0f},
        {"46.0", ok, 46.0f},
        {"69.2", ok, 69.2f},
        {"0.1", ok, 0.1f},
        {"4 6 . 2", ok, 46.2f},
        {"1.5E3", ok, 1500.0f},
        {"1D-2", ok, 0.01f},
        {"-2.5", ok, -2.5f},
        {"&H10", ok, 16.0f},
        {"&O20", ok, 16.0f},
        // exactly halfway between two singles: to the even one
        {"16777217", ok, 16777216.0f},
        {"16777219", ok, 16777220.0f},
        // just above halfway: up, which a conversion through double would miss
        {"16777217.000000000001", ok, 16777218.0f},
        {"3.4028234E38", ok, std::numeric_limits<float>::max()},
        {"1E39", NumberStatus::Overflow, 0.0f},
        {"1x", NumberStatus::Refused, 0.0f},
        {"1 2,5", NumberStatus::Refused, 0.0f},
    };
    for (const SingleCase& c : cases) {
        const SingleAnswer answer = readSingleAnswer(c.typed);
        EXPECT_EQ(answer.status, c.status) << "typed \"" << c.typed << "\"";
        if (c.status == NumberStatus::Accepted) {
            EXPECT_EQ(answer.value, c.value) << "typed \"" << c.typed << "\"";
        }
    }
}

TEST(SingleAnswer, MinusZeroIsZero)
{
    EXPECT_FALSE(std::signbit(readSingleAnswer("-0").value));
}

struct TextCase {
    std::string_view typed;
    std::optional<std::string> text;
};

TEST(TextAnswer, DropsLeadingAndTrailingBlanksAndRefusesCommasOutsideQuotes)
{
    const TextCase cases[] = {
        {"abc", "abc"},
        {"  abc", "abc"},
        {"\t abc", "abc"},
        {"abc   ", "abc"},
        {"a  b", "a  b"},
        {"ab\"c", "ab\"c"},
        {"", ""},
        {"   ", ""},
        {"a,b", std::nullopt},
        {",", std::nullopt},
        // double quotes: blanks and commas kept, only blanks after the closing one
        {"\"a,b\"", "a,b"},
        {"  \" a \"  ", " a "},
        {"\"\"", ""},
        {"\"abc ", "abc "},
        {"\"a,b", "a,b"},
        {"\"ab\"c", std::nullopt},
        {"\"ab\" ,", std::nullopt},
        {"\"ab\"\"", std::nullopt},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(readTextAnswer(c.typed), c.text) << "typed \"" << c.typed << "\"";
    }
}

}  // namespace
}  // namespace qzm
