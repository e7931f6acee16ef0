/*
 * Plays showResultsTable, and in two tests the hard copy question after it, on a scripted console
 * and compares what the viewport shows. The table is shown with two pauses of two seconds, the
 * header being on the screen before the first. Keys are scripted before the run, and whenWaiting
 * looks at the screen while the console waits for one; time is read from the script too, so the
 * length of the pauses can be checked exactly.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "report/hard_copy.hpp"
#include "report/results_table.hpp"
#include "report/tests/report_fixtures.hpp"

namespace qzm {
namespace {

using test::horse;
using test::numberedRace;
using test::raceCard;
using test::Session;
using test::setUpDialogueViewport;
using test::viewportIs;

const std::vector<std::string> tableHeader = {
    "                                   Ability   Early   Form    Form",
    "              Horse                 Points   Speed  Points  Rating",
    "              ----------------------------------------------------",
    "",
};

const std::string hardCopyQuestion = "            Do you want to print a hard copy of these results (y/n)?";

TEST(ResultsTable, OneHorseWithTheHeaderShownDuringTheFirstPause)
{
    Session session;
    // Checked from inside the first wait, when no horse may be on the screen yet.
    session.keys.whenWaiting([](const Screen& screen) { EXPECT_TRUE(viewportIs(screen, tableHeader)); });
    const RaceCard card = raceCard("T", "D", 1, {horse("SILVER ARROW", 19, 15, 6, 4, Q)});

    ASSERT_EQ(session.run([&](Console& console) {
        setUpDialogueViewport(console.screen);
        showResultsTable(console, card);
    }), 0);

    std::vector<std::string> expected = tableHeader;
    expected.push_back("              SILVER ARROW          19  15     6       4       Q");
    EXPECT_TRUE(viewportIs(session.console.screen, expected));
    // Three empty lines below the row, and the next question starts a line.
    EXPECT_EQ(session.console.screen.cursorRow, 13);
    EXPECT_EQ(session.console.screen.cursorColumn, 1);
    EXPECT_EQ(session.keys.now(), Milliseconds(4000));  // two pauses of 2 seconds
}

// The points 12, 26 and 0 come out unsorted, a horse that is not qualified still gets its row, and
// the 25-letter name is cut to 20 letters, which keeps the number columns in line.
TEST(ResultsTable, RowsInEntryOrderWithNotQualifiedAndCutNames)
{
    Session session;
    const RaceCard card = raceCard("T", "D", 1, {
        horse("LATE BLOOMER", 12, 0, 0, 0, U),
        horse("ABCDEFGHIJKLMNOPQRSTUVWXY", 26, 20, 3, 2, Q),
        horse("NO CHANCE", 0, 0, 0, 0, NQ),
    });

    ASSERT_EQ(session.run([&](Console& console) {
        setUpDialogueViewport(console.screen);
        showResultsTable(console, card);
    }), 0);

    std::vector<std::string> expected = tableHeader;
    expected.insert(expected.end(), {
        "              LATE BLOOMER          12   0     0       0       U",
        "              ABCDEFGHIJKLMNOPQRST  26  20     3       2       Q",
        "              NO CHANCE              0   0     0       0      NQ",
    });
    EXPECT_TRUE(viewportIs(session.console.screen, expected));
}

// Four header lines, fifteen rows, three empty lines and the question make 23 lines. The expected
// viewport has 15, so 8 have scrolled off: the header and horses 1 to 4.
TEST(ResultsTable, FifteenHorsesScrollSoTheQuestionSeesHorsesFiveToFifteen)
{
    Session session;
    // Lets both pauses run out, so that the check below falls in the wait for the answer.
    session.keys.idle();
    session.keys.idle();
    session.keys.whenWaiting([](const Screen& screen) {
        std::vector<std::string> expected = {
            "              HORSE 5                5   0     2       0       Q",
            "              HORSE 6                6   0     2       0       Q",
            "              HORSE 7                7   0     2       0       Q",
            "              HORSE 8                8   0     2       0       Q",
            "              HORSE 9                9   0     2       0       Q",
            "              HORSE 10              10   0     2       0       Q",
            "              HORSE 11              11   0     2       0       Q",
            "              HORSE 12              12   0     2       0       Q",
            "              HORSE 13              13   0     2       0       Q",
            "              HORSE 14              14   0     2       0       Q",
            "              HORSE 15              15   0     2       0       Q",
        };
        expected.insert(expected.end(), {"", "", "", hardCopyQuestion});
        EXPECT_TRUE(viewportIs(screen, expected));
    });
    session.keys.answer("n");

    ASSERT_EQ(session.run([&](Console& console) {
        setUpDialogueViewport(console.screen);
        showResultsTable(console, numberedRace(15));
        offerHardCopy(console, numberedRace(15));
    }), 0);
}

// A key ends the pause but stays unread: the n typed at the table turns up in the answer line, and
// Enter alone completes it.
TEST(ResultsTable, KeyPressedDuringAPauseIsTheFirstKeyOfTheHardCopyAnswer)
{
    Session session;
    session.keys.type("n");  // ends the first pause
    session.keys.idle();     // the second one runs its full time: the key was there before it
    session.keys.whenWaiting([](const Screen& screen) {
        // The header fills rows 5 to 8, the horse row 9 and the empty lines rows 10 to 12, which
        // puts the question on row 13.
        EXPECT_EQ(test::rowText(screen, 13), hardCopyQuestion + " n");
    });
    session.keys.type("{Enter}");

    ASSERT_EQ(session.run([&](Console& console) {
        setUpDialogueViewport(console.screen);
        showResultsTable(console, numberedRace(1));
        offerHardCopy(console, numberedRace(1));  // no printer: a yes would show "Device unavailable"
    }), 0);
    // The first pause took no time and the second its full 2000 milliseconds; two full ones would
    // make 4000.
    EXPECT_EQ(session.keys.now(), Milliseconds(2000));
    EXPECT_EQ(test::rowText(session.console.screen, 14), "");
}

}  // namespace
}  // namespace qzm
