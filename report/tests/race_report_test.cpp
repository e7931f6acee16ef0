#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "report/tests/report_fixtures.hpp"

namespace qzm {
namespace {

using test::crlfLines;
using test::fromColumn;
using test::horse;
using test::numberedRace;
using test::raceCard;
using test::ChannelKind;
using test::reportOn;

const std::string heading = fromColumn(12, "************  Quellorandex Zantiverso Mobrilk  ***********");
const std::string closing = fromColumn(12, "************  Programmed by Dorian V. MASKEL  ************");

TEST(RaceReport, OneHorseByteForByteOnPrinterAndInFile)
{
    const RaceCard card = raceCard("RIVERSIDE DOWNS", "june 5th", 5, {horse("SILVER ARROW", 19, 15, 6, 4, Q)});
    const std::string expected =
        "\r\n"
        "\r\n"
        "           ************  Quellorandex Zantiverso Mobrilk  ***********\r\n"
        "\r\n"
        "           Track:     RIVERSIDE DOWNS\r\n"
        "           Date:      june 5th\r\n"
        "           Race No.:  5 \r\n"
        "\r\n"
        "                                      Ability   Early   Form    Form\r\n"
        "           Odds  Horse                 Points   Speed  Points  Rating\r\n"
        "           ----------------------------------------------------------\r\n"
        "\r\n"
        "                 SILVER ARROW          19  15     6       4       Q\r\n"
        "\r\n"
        "\r\n"
        "           ************  Programmed by Dorian V. MASKEL  ************\r\n";
    EXPECT_EQ(reportOn(ChannelKind::ResultsFile, card), expected);
    EXPECT_EQ(reportOn(ChannelKind::Printer, card), expected);
    EXPECT_EQ(crlfLines(expected).size(), 16u);
    EXPECT_EQ(heading.size(), 69u);
    EXPECT_EQ(closing.size(), 69u);  // as wide as the heading
}

TEST(RaceReport, FifteenHorsesInEntryOrderMakeThirtyLines)
{
    const std::vector<std::string> lines = crlfLines(reportOn(ChannelKind::ResultsFile, numberedRace(15)));
    ASSERT_EQ(lines.size(), 30u);
    for (int i = 1; i <= 15; ++i) {
        std::string name = "HORSE " + std::to_string(i);
        name.resize(20, ' ');
        EXPECT_EQ(lines[static_cast<std::size_t>(12 + i - 1)].substr(17, 20), name) << "line " << 12 + i;
    }
    EXPECT_EQ(lines[27], "");
    EXPECT_EQ(lines[28], "");
    EXPECT_EQ(lines[29], closing);
}

struct RowCase {
    const char* what;
    HorseEntry entry;
    std::string row;  // line 13 of the report
};

TEST(RaceReport, RowsKeepTheirColumns)
{
    const RowCase cases[] = {
        {"not qualified", horse("NO CHANCE", 0, 0, 0, 0, NQ),
         "                 NO CHANCE              0   0     0       0      NQ"},
        {"a name of 25 cut to 20, one rated race", horse("ABCDEFGHIJKLMNOPQRSTUVWXY", 12, 0, 2, 0, U),
         "                 ABCDEFGHIJKLMNOPQRST  12   0     2       0       U"},
        {"one-digit points right-aligned", horse("DASH", 7, 3, 0, 2, Q),
         "                 DASH                   7   3     0       2       Q"},
    };
    for (const RowCase& c : cases) {
        const std::vector<std::string> lines = crlfLines(reportOn(ChannelKind::ResultsFile, raceCard("T", "D", 1, {c.entry})));
        ASSERT_EQ(lines.size(), 16u) << c.what;
        EXPECT_EQ(lines[12], c.row) << c.what;
        EXPECT_EQ(lines[12].size(), 67u) << c.what;
    }
}

TEST(RaceReport, RaceNumberInTheIntegerForm)
{
    const std::vector<std::string> lines = crlfLines(reportOn(ChannelKind::ResultsFile, numberedRace(1, 3)));
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(lines[6], "           Race No.:  3 ");  // two blanks between the colon and the digit
    EXPECT_EQ(lines[6].size(), 24u);
}

TEST(RaceReport, TrackTooLongForThePrinterLineStartsTheNextLine)
{
    RaceCard card = numberedRace(1);
    card.track = std::string(59, 'T');

    const std::vector<std::string> printed = crlfLines(reportOn(ChannelKind::Printer, card));
    ASSERT_EQ(printed.size(), 17u);
    EXPECT_EQ(printed[4], fromColumn(12, "Track:     "));
    EXPECT_EQ(printed[5], card.track);
    EXPECT_EQ(printed[6], fromColumn(12, "Date:      june 5th"));

    const std::vector<std::string> filed = crlfLines(reportOn(ChannelKind::ResultsFile, card));
    ASSERT_EQ(filed.size(), 16u);
    EXPECT_EQ(filed[4], fromColumn(12, "Track:     " + card.track));
}

TEST(RaceReport, TrackThatFitsThePrinterLineGivesTheFileBytes)
{
    RaceCard card = numberedRace(2);
    card.track = std::string(57, 'T');
    card.date = std::string(57, 'd');
    EXPECT_EQ(reportOn(ChannelKind::Printer, card), reportOn(ChannelKind::ResultsFile, card));
}

}  // namespace
}  // namespace qzm
