#include "driver/dialogue_driver.hpp"

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "card/question.hpp"
#include "console/answer_source.hpp"
#include "driver/screens.hpp"
#include "testing/expectations.hpp"
#include "testing/files.hpp"
#include "testing/screen_text.hpp"

namespace qzm {
namespace {

using test::rowsAre;
using test::rowText;
using test::screenIs;

// The keys of a whole run, in the order the dialogue asks for them.
class RunScript {
public:
    explicit RunScript(HeadlessBackend& keys) : keys_(keys) {}

    RunScript& titleAndCard(std::string_view track, std::string_view date)
    {
        keys_.type(" ");
        keys_.answer(track);
        keys_.answer(date);
        return *this;
    }
    RunScript& race(std::string_view number, std::string_view distance)
    {
        keys_.answer(number);
        keys_.answer(distance);
        return *this;
    }
    // Raced lately on dirt, no last-race criterion met, no re-check: Not Qualified.
    RunScript& notQualifiedHorse(std::string_view name)
    {
        keys_.answer(name);
        for (std::string_view answer : {"y", "1", "1", "n", "n", "n", "n", "n", "n", "n"}) keys_.answer(answer);
        keys_.type(" ");
        return *this;
    }
    // Not raced lately, no stakes horse: " U"; one race at 6 furlongs worth 19 points; High early
    // speed where today's distance asks for it.
    RunScript& passedOnHorse(std::string_view name, bool earlySpeedAsked = true)
    {
        keys_.answer(name);
        keys_.answer("n");
        keys_.answer("n");
        for (std::string_view answer : {"4", "46.0", "70.1", "2", "1.5"}) keys_.answer(answer);
        keys_.idle();
        keys_.answer("n");
        if (earlySpeedAsked) keys_.answer("y");
        keys_.type(" ");
        return *this;
    }
    RunScript& anotherHorse(std::string_view answer)
    {
        keys_.answer(answer);
        return *this;
    }
    RunScript& results(std::string_view hardCopy)
    {
        keys_.idle();
        keys_.idle();
        keys_.answer(hardCopy);
        keys_.answer("n");
        return *this;
    }
    RunScript& anotherRace(std::string_view answer)
    {
        keys_.answer(answer);
        return *this;
    }

private:
    HeadlessBackend& keys_;
};

struct DriverTest : ::testing::Test {
    int runWholeDialogue() { return session.run(runDialogue); }

    std::vector<std::string> printedLines() const
    {
        std::string bytes;
        for (const std::string& job : session.printer.jobs()) bytes += job;
        std::vector<std::string> problems;
        std::vector<std::string> lines = test::crlfLines(bytes, problems);
        for (const std::string& problem : problems) ADD_FAILURE() << problem;
        return lines;
    }

    test::Session session;
    RunScript script{session.keys};
};

TEST_F(DriverTest, TitleScreenHasTheBoxTheBlinkingInitialsAndTheCredits)
{
    Screen title;
    session.keys.whenWaiting([&](const Screen& screen) { title = screen; });
    session.keys.type(" ");
    ASSERT_EQ(session.run(showTitleScreen), 0);

    EXPECT_TRUE(screenIs(title, {
        "{*/0}                    {14/1}╔═══════════════════════════════════╗",
        "{*/0}                    {14/1}║                                   ║",
        "{*/0}                    {14/1}║  {31/1}Q{14/1}UELLORANDEX {31/1}Z{14/1}ANTIVERSO {31/1}M{14/1}OBRILK  ║",
        "{*/0}                    {14/1}║                                   ║",
        "{*/0}                    {14/1}╚═══════════════════════════════════╝",
        "",
        "",
        "{*/0}                         {14/0}Handicapping System Software",
        "",
        "{*/0}                                 {14/0}(Version 2.0)",
        "",
        "",
        "{*/0}                        {14/0}Programmed by {15/0}Dorian V. MASKEL",
        "",
        "",
        "{*/0}                          {14/0}Based upon principles from",
        "{*/0}                                   {14/0}the book",
        "{*/0}                          {14/0}PROFITS FROM THE RAIL LINE",
        "{*/0}                              {14/0}by {15/0}Harlan Q. Brindt",
        "",
        "",
        "",
        "{*/0}                 {14/0}Press any key when you are ready to continue...{^}",
        "",
        "",
    }));
}

TEST_F(DriverTest, FrameStaysAroundAYellowViewport)
{
    ASSERT_EQ(session.run(drawScreenFrame), 0);
    const Screen& screen = session.console.screen;
    EXPECT_TRUE(screenIs(screen, {
        "{11/0}╔══════════════════════════════════════════════════════════════════════════════╗",
        "{11/0}║░░░░░░░░░░░░░░░░░░░░░  {15/0}Q{14/0}uellorandex {15/0}Z{14/0}antiverso {15/0}M{14/0}obrilk  {11/0}░░░░░░░░░░░░░░░░░░░░░░║",
        "{11/0}╚══════════════════════════════════════════════════════════════════════════════╝",
        "",
        "{^}",
        "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",  // rows 6 to 20
        "{11/0}╔══════════════════════════════════════════════════════════════════════════════╗",
        "{11/0}║░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░  Version 2.0  ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░║",
        "{11/0}╚══════════════════════════════════════════════════════════════════════════════╝",
        "",
        "",
    }));
    EXPECT_EQ(screen.viewportTop, 5);
    EXPECT_EQ(screen.viewportBottom, 19);
    EXPECT_EQ(screen.pen, (Pen{14, 0, false}));
}

TEST_F(DriverTest, TypicalRaceIsReportedWithTrackInCapitalsAndDateAsTyped)
{
    // The date holds a comma, so it is typed in double quotes.
    script.titleAndCard("Aqueduct", "\"Dec. 22, 2026\"")
        .race("5", "4")
        .passedOnHorse("Sea biscuit")
        .anotherHorse("y")
        .notQualifiedHorse("ruffian")
        .anotherHorse("n")
        .results("y")
        .anotherRace("n");
    ASSERT_EQ(runWholeDialogue(), 0);

    const std::vector<std::string> report = printedLines();
    ASSERT_EQ(report.size(), 17u);
    EXPECT_EQ(report[4], "           Track:     AQUEDUCT");
    EXPECT_EQ(report[5], "           Date:      Dec. 22, 2026");
    EXPECT_EQ(report[6], "           Race No.:  5 ");
    EXPECT_EQ(report[12], "                 SEA BISCUIT           19   0     6       0       U");
    EXPECT_EQ(report[13], "                 RUFFIAN                0   0     0       0      NQ");
    EXPECT_TRUE(rowsAre(session.console.screen, 1, {
        "",
        "",
        "",
        "         Thanks for using the Quellorandex Zantiverso Mobrilk (Q.Z.M.)",
    }));
}

TEST_F(DriverTest, AnotherRaceKeepsTrackAndDateAndCountsItsHorsesFromOne)
{
    script.titleAndCard("belmont", "june 9")
        .race("3", "4")
        .notQualifiedHorse("first")
        .anotherHorse("y")
        .notQualifiedHorse("second")
        .anotherHorse("n")
        .results("n")
        .anotherRace("y")
        .race("4", "9")
        .passedOnHorse("third", false)
        .anotherHorse("n")
        .results("y")
        .anotherRace("n");
    ASSERT_EQ(runWholeDialogue(), 0);

    const std::vector<std::string> report = printedLines();
    ASSERT_EQ(report.size(), 16u);
    EXPECT_EQ(report[4], "           Track:     BELMONT");
    EXPECT_EQ(report[5], "           Date:      june 9");
    EXPECT_EQ(report[6], "           Race No.:  4 ");
    EXPECT_EQ(report[12], "                 THIRD                 19   0     0       0       U");
}

TEST_F(DriverTest, SixteenthHorseIsRefusedAndTheResultsFollow)
{
    script.titleAndCard("t", "d").race("1", "4");
    for (int horse = 1; horse <= maxHorsesPerRace; ++horse) {
        script.notQualifiedHorse("horse " + std::to_string(horse)).anotherHorse("y");
    }
    Screen atLimit;
    session.keys.whenWaiting([&](const Screen& screen) { atLimit = screen; });
    session.keys.type(" ");
    script.results("y").anotherRace("n");
    ASSERT_EQ(runWholeDialogue(), 0);

    EXPECT_TRUE(test::viewportIs(atLimit, {
        "         Do you want to rate another horse in today's race (y/n)? y",
        "         No more than 15 horses can be rated in one race.",
        "                 Press any key when you are ready to continue...",
    }));
    const std::vector<std::string> report = printedLines();
    ASSERT_EQ(report.size(), 30u);
    EXPECT_EQ(report[26], "                 HORSE 15               0   0     0       0      NQ");
}

// Prepares nothing; keeps what each question and key wait said it asked.
class AskedListener : public AnswerSource {
public:
    std::vector<std::string> asked;

    PreparedReply next(Awaited, const Asked& what) override
    {
        asked.push_back(std::string(questionName(what.id)) + " " + std::to_string(what.place.race) + "/" +
                        std::to_string(what.place.horse) + "/" + std::to_string(what.place.pastRace));
        return {};
    }
    std::string refused() override { return ""; }
    bool replaying() const override { return false; }
    bool recording() const override { return false; }
    std::optional<std::string> taken(Awaited, const Asked&, Given, std::string_view, std::string_view,
                                     std::string_view) override
    {
        return std::nullopt;
    }
};

TEST_F(DriverTest, EveryQuestionNamesWhatItAsksAndWhereOnTheCard)
{
    AskedListener listener;
    session.console.answerSource = &listener;
    script.titleAndCard("t", "d").race("3", "4").notQualifiedHorse("first").anotherHorse("y");
    // The second horse: its first past race refused for its distance, the second rated.
    for (std::string_view answer : {"second", "n", "n", "1"}) session.keys.answer(answer);
    session.keys.idle();
    for (std::string_view answer : {"4", "46.0", "70.1", "2", "1.5"}) session.keys.answer(answer);
    session.keys.idle();
    session.keys.answer("n");
    session.keys.answer("y");
    session.keys.type(" ");
    script.anotherHorse("n").results("n").anotherRace("y").race("4", "9").passedOnHorse("third", false);
    script.anotherHorse("n").results("n").anotherRace("n");
    ASSERT_EQ(runWholeDialogue(), 0);

    const std::vector<std::string> notQualified = {
        "RecentRace 1/1/0",     "TodaySurface 1/1/0",    "LastRaceSurface 1/1/0", "LastRaceWin 1/1/0",
        "GainOfFive 1/1/0",     "FinishedSecond 1/1/0",  "CloseAtTwoCalls 1/1/0", "InContention 1/1/0",
        "CloseAtAnyPoint 1/1/0", "GainOfThree 1/1/0",    "NotQualifiedKey 1/1/0", "AnotherHorse 1/1/0",
    };
    std::vector<std::string> expected = {"TitleKey 0/0/0", "Track 0/0/0", "Date 0/0/0", "RaceNumber 1/0/0",
                                         "TodaysDistance 1/0/0", "HorseName 1/1/0"};
    expected.insert(expected.end(), notQualified.begin(), notQualified.end());
    expected.insert(expected.end(), {
        "HorseName 1/2/0", "RecentRace 1/2/0", "StakesException 1/2/0",
        "PastRaceDistance 1/2/1", "PastRaceDistance 1/2/2", "FourFurlongTime 1/2/2", "SecondTime 1/2/2",
        "LengthsAtFour 1/2/2", "LengthsAtSecondCall 1/2/2", "AnotherPastRace 1/2/2", "WithinTwoLengths 1/2/0",
        "HorseRatedKey 1/2/0", "AnotherHorse 1/2/0", "HardCopy 1/0/0", "SaveFile 1/0/0", "AnotherRace 1/0/0",
        "RaceNumber 2/0/0", "TodaysDistance 2/0/0", "HorseName 2/1/0", "RecentRace 2/1/0",
        "StakesException 2/1/0", "PastRaceDistance 2/1/1", "FourFurlongTime 2/1/1",
        "SecondTime 2/1/1", "LengthsAtFour 2/1/1", "LengthsAtSecondCall 2/1/1", "AnotherPastRace 2/1/1",
        "HorseRatedKey 2/1/0", "AnotherHorse 2/1/0", "HardCopy 2/0/0", "SaveFile 2/0/0", "AnotherRace 2/0/0",
    });
    EXPECT_EQ(listener.asked, expected);
}

struct AnotherHorseAnswer {
    std::string typed;
    bool another;
};

void PrintTo(const AnotherHorseAnswer& answer, std::ostream* out) { *out << '"' << answer.typed << '"'; }

class AnotherHorseQuestion : public DriverTest, public ::testing::WithParamInterface<AnotherHorseAnswer> {};

TEST_P(AnotherHorseQuestion, OnlyAOneLetterYesRatesAnotherHorse)
{
    script.titleAndCard("t", "d").race("1", "4").notQualifiedHorse("only").anotherHorse(GetParam().typed);
    Screen next;
    session.keys.whenWaiting([&](const Screen& screen) { next = screen; });
    session.run(runDialogue);  // the script ends at the next question

    const bool askedName = rowText(next, 5) == "                        Name of Horse?";
    const bool showedResults = rowText(next, 5).find("Ability   Early   Form    Form") != std::string::npos;
    EXPECT_EQ(askedName, GetParam().another) << rowText(next, 5);
    EXPECT_EQ(showedResults, !GetParam().another) << rowText(next, 5);
}

INSTANTIATE_TEST_SUITE_P(Answers, AnotherHorseQuestion,
                         ::testing::Values(AnotherHorseAnswer{"y", true}, AnotherHorseAnswer{"Y", true},
                                           AnotherHorseAnswer{" y", true}, AnotherHorseAnswer{"yes", false},
                                           AnotherHorseAnswer{"", false}, AnotherHorseAnswer{"n", false}),
                         [](const ::testing::TestParamInfo<AnotherHorseAnswer>& info) {
                             std::string name = "answer_";
                             for (char c : info.param.typed) name += c == ' ' ? std::string("blank") : std::string(1, c);
                             return info.param.typed.empty() ? std::string("empty_answer") : name;
                         });

TEST_F(DriverTest, EmptyNameIsStoredEmpty)
{
    script.titleAndCard("", "").race("", "4").notQualifiedHorse("").anotherHorse("n").results("y").anotherRace("n");
    ASSERT_EQ(runWholeDialogue(), 0);

    const std::vector<std::string> report = printedLines();
    ASSERT_EQ(report.size(), 16u);
    EXPECT_EQ(report[4], "           Track:     ");
    EXPECT_EQ(report[6], "           Race No.:  0 ");
    EXPECT_EQ(report[12], "                                        0   0     0       0      NQ");
}

TEST_F(DriverTest, HorseOpeningLinesShowTheNameInCapitals)
{
    script.titleAndCard("t", "d").race("1", "4");
    session.keys.answer("secretariat");
    Screen opening;
    session.keys.whenWaiting([&](const Screen& screen) { opening = screen; });
    session.run(runDialogue);

    EXPECT_TRUE(test::viewportIs(opening, {
        "         The first step is to determine whether SECRETARIAT is",
        "         currently in good form or not.",
        "",
        "         Has this horse raced within the past 28 days (y/n)?",
    }));
}

TEST_F(DriverTest, RaceStartShowsTheDistanceMenu)
{
    script.titleAndCard("t", "d");
    session.keys.answer("7");
    Screen start;
    session.keys.whenWaiting([&](const Screen& screen) { start = screen; });
    session.run(runDialogue);

    EXPECT_TRUE(test::viewportIs(start, {
        "                       Race number being handicapped? 7",
        "",
        "",
        "                   1>  4 1/2 furlongs        7>  1 mile",
        "                   2>  5 furlongs            8>  1 mile 70 yds.",
        "                   3>  5 1/2 furlongs        9>  1 1/16 miles",
        "                   4>  6 furlongs           10>  1 1/8 miles",
        "                   5>  6 1/2 furlongs       11>  1 1/4 miles",
        "                   6>  7 furlongs           12>  1 1/2 miles",
        "",
        "",
        "                     Length of the race being Handicapped?",
    }));
}

}  // namespace
}  // namespace qzm
