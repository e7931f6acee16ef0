// Paths through the form analysis: the answers typed, and what the horse comes out with.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "form/questionnaire.hpp"
#include "form/tests/form_screens.hpp"
#include "form/tests/form_session.hpp"

namespace qzm {
namespace {

using namespace test;

// One row of a path table: the answers drive the analysis from its first question, and the fields
// after them state what must hold once it returns. The tables fill it by position, so a change in
// the order of the fields means a change in every row.
struct FormPath {
    std::string what;
    // In the order the questions come up, with anyKey where a screen waits for a key; one question
    // more or fewer shifts the answers after it.
    Answers answers;
    FormVerdict verdict;
    FormRating formRating;
    std::int16_t formPoints;
    Rows viewport;  // at the verdict
};

const Answers dirtBoth = {"y", "1", "1"};       // raced lately; dirt today and last time
const Answers dirtAfterTurf = {"y", "1", "2"};  // raced lately; dirt today, turf last time
// No to the gain of 5, second place, two calls, contention, any point and the gain of 3.
const Answers noCriterionAfterTheWin = {"n", "n", "n", "n", "n", "n"};
// Seven noes, the win and the six above. It must stand below noCriterionAfterTheWin: constants of
// one file are initialised from top to bottom, and joined copies the other list at that moment.
const Answers noCriterion = joined({{"n"}, noCriterionAfterTheWin});

// Each path gets its own Session and horse, so no answer, screen or working record passes from one
// row to the next and the rows can stand in any order.
void expectPaths(const std::vector<FormPath>& paths)
{
    for (const FormPath& path : paths) {
        SCOPED_TRACE(path.what);
        Session session;
        const FormOutcome outcome = analyseWith(session, path.answers);
        // Checked before the rest because an analysis cut off for want of answers leaves the
        // verdict at its default, RateAbility. A failure returns from expectPaths, so the rows
        // after it are not run; the trace names the one that failed.
        ASSERT_EQ(outcome.exitStatus, 0) << "asked more than the answers given";
        EXPECT_EQ(outcome.verdict, path.verdict);
        EXPECT_EQ(outcome.horse.entry.formRating, path.formRating);
        EXPECT_EQ(outcome.horse.entry.formPoints, path.formPoints);
        // Compares the last screen too, so a path that reaches the right rating by the wrong
        // question still fails.
        EXPECT_TRUE(viewportIs(session.console.screen, path.viewport));
    }
}

constexpr FormVerdict rateAbility = FormVerdict::RateAbility;
constexpr FormVerdict eliminated = FormVerdict::NotQualified;

// How to read a row, after dirtBoth: n, n, y, n, y, n, y, anyKey means no win, no gain of 5,
// second place, no drop of 40%, earlier race within 28 days, not declining, improving, and the key
// that leaves the points screen, which gives Q and 2 points. A win or a gain of 5 goes from the
// recency question straight to the improvement check, so those rows hold no answers for the dump
// and decline questions.
TEST(FormPaths, EveryEnding)
{
    expectPaths({
        {"not raced lately, neither stakes nor allowance horse: U at once",
         {"n", "n"}, rateAbility, U, 0, stakesException("n")},
        {"stakes horse with four workouts: Q without a surface question",
         {"n", "y", "y"}, rateAbility, Q, 0, joined({stakesException("y"), recentWorkouts("y")})},
        {"stakes horse without the workouts: the surfaces on a cleared viewport; never on turf: U",
         {"n", "y", "n", "2", "1", "N"}, rateAbility, U, 0, joined({surfaces("2", "1"), turfExperience("N")})},
        {"turf today after dirt, no good turf form: U",
         {"y", "2", "1", "y", "n"}, rateAbility, U, 0,
         joined({surfaces("2", "1"), turfExperience("y"), turfForm("n")})},
        {"no criterion, no dirt race before the turf race: U",
         joined({dirtAfterTurf, noCriterion, {"n"}}), rateAbility, U, 0, dirtRecheck("n")},
        {"no criterion on dirt: not qualified on form",
         joined({dirtBoth, noCriterion}), eliminated, NQ, 0, notQualifiedOnForm},
        {"won by more than 3 lengths from off the lead: Big Win, 4 points",
         joined({dirtBoth, {"y", "y", "n", anyKey}}), rateAbility, Q, 4, bigWin},
        {"won narrowly: no first-call question, the earlier race long before: 0 points",
         joined({dirtBoth, {"y", "n", "n"}}), rateAbility, Q, 0, earlierRaceRecency("n")},
        {"won clear but led at the first call: no Big Win, not improving: 0 points",
         joined({dirtBoth, {"y", "y", "y", "y", "n"}}), rateAbility, Q, 0, improvingCheck("n")},
        {"gain of 5, improving: 2 points, no dump check",
         joined({dirtBoth, {"n", "y", "y", "y", anyKey}}), rateAbility, Q, 2, improvingHorse},
        {"second, not dumped, not declining, improving: 2 points, the recency answer kept",
         joined({dirtBoth, {"n", "n", "y", "n", "y", "n", "y", anyKey}}), rateAbility, Q, 2, improvingHorse},
        {"close at two calls, the earlier race long before: 0 points, no comparison",
         joined({dirtBoth, {"n", "n", "n", "y", "n", "n"}}), rateAbility, Q, 0, earlierRaceRecency("n")},
        {"in contention but declining: the Declining Horse",
         joined({dirtBoth, {"n", "n", "n", "n", "y", "n", "y", "y"}}), eliminated, NQ, 0, decliningHorse},
        {"close at any point with a moderate class drop, but dumped",
         joined({dirtBoth, {"n", "n", "n", "n", "n", "y", "y", "y"}}), eliminated, NQ, 0, dumped},
        {"close at any point without the moderate drop: on to the gain of 3 with a class drop",
         joined({dirtBoth, {"n", "n", "n", "n", "n", "y", "n", "y", "y", "n", "n"}}), rateAbility, Q, 0,
         earlierRaceRecency("n")},
        {"gain of 3 without a class drop: not qualified on form",
         joined({dirtBoth, {"n", "n", "n", "n", "n", "n", "y", "n"}}), eliminated, NQ, 0, notQualifiedOnForm},
        {"the dirt re-check taken and failed: not qualified, the re-check not offered again",
         joined({dirtAfterTurf, noCriterion, {"y", anyKey}, noCriterion}), eliminated, NQ, 0, notQualifiedOnForm},
        {"the dirt re-check taken, and the dirt race was a win",
         joined({dirtAfterTurf, noCriterion, {"Y", anyKey, "y", "n", "n"}}), rateAbility, Q, 0,
         earlierRaceRecency("n")},
        {"the recency question put again on a cleared viewport after an empty answer",
         joined({dirtBoth, {"n", "n", "y", "n", "", "n", "N"}}), rateAbility, Q, 0, earlierRaceRecency("N")},
    });
}

// Were the re-check offered on one of these paths, it would find no answer left and the exit
// status would not be 0.
TEST(FormPaths, OnlyDirtTodayAfterTurfOffersTheRecheck)
{
    std::vector<FormPath> paths;
    // The pairs with 0 and -1 show that today must be exactly 1, not just something other than 2;
    // 1 and 3 shows the same of the 2 for the last race. With 2 and 2 the turf questions are
    // skipped as well, or the first n would answer one of them and end in U.
    for (const auto& [today, lastRace] : std::vector<std::pair<std::string, std::string>>{
             {"1", "1"}, {"2", "2"}, {"3", "1"}, {"0", "2"}, {"-1", "2"}, {"1", "3"}}) {
        paths.push_back({"surfaces " + today + " and " + lastRace, joined({{"y", today, lastRace}, noCriterion}),
                         eliminated, NQ, 0, notQualifiedOnForm});
    }
    // Turf after dirt puts two more questions before those on the last race, ever on turf and good
    // turf form, hence the two extra y.
    paths.push_back({"surfaces 2 and 1 with good turf form",
                     joined({{"y", "2", "1", "y", "y"}, noCriterion}), eliminated, NQ, 0, notQualifiedOnForm});
    expectPaths(paths);
}

// A single y or n gives the same result whichever letter a question tests; only other answers, as
// here, show which letter it is. Changing the tested letter turns the meaning of an empty answer
// round.
TEST(FormPaths, WholeWordsAndEmptyAnswersAreNotTheTestedLetter)
{
    expectPaths({
        {"empty, raced lately (tests n): yes", joined({{"", "1", "1"}, noCriterion}), eliminated, NQ, 0,
         notQualifiedOnForm},
        {"no, raced lately (tests n): yes", joined({{"no", "1", "1"}, noCriterion}), eliminated, NQ, 0,
         notQualifiedOnForm},
        {"yes, stakes horse (tests n): yes", {"n", "yes", "y"}, rateAbility, Q, 0,
         joined({stakesException("yes"), recentWorkouts("y")})},
        {"empty, ever on turf (tests n): yes", {"y", "2", "1", "", "n"}, rateAbility, U, 0,
         joined({surfaces("2", "1"), turfExperience(""), turfForm("n")})},
        {"yes, won last race (tests y): no", joined({dirtBoth, {"yes"}, noCriterionAfterTheWin}), eliminated,
         NQ, 0, notQualifiedOnForm},
        {"empty, won last race (tests y): no", joined({dirtBoth, {""}, noCriterionAfterTheWin}), eliminated,
         NQ, 0, notQualifiedOnForm},
        {"empty, ahead at the first call (tests n): yes, no Big Win", joined({dirtBoth, {"y", "y", "", "n"}}),
         rateAbility, Q, 0, earlierRaceRecency("n")},
        {"no, dropping by 40% (tests y): passed", joined({dirtBoth, {"n", "n", "y", "no", "n"}}), rateAbility,
         Q, 0, earlierRaceRecency("n")},
        {"yes, declining (tests y): not declining", joined({dirtBoth, {"n", "n", "y", "n", "y", "yes", "n"}}),
         rateAbility, Q, 0, improvingCheck("n")},
        {"no, earlier race within 28 days (tests n): yes", joined({dirtBoth, {"n", "y", "no", "n"}}), rateAbility,
         Q, 0, improvingCheck("n")},
    });
}

// The re-check belongs to the horse: the next horse with the same surfaces is offered its own.
TEST(FormPaths, EachHorseIsOfferedItsOwnRecheck)
{
    Session session;
    // Both scripts are queued before the run, so the second horse starts on the answers behind the
    // first one's last. If the offer were remembered beyond the horse, the second would come out
    // NQ instead of U.
    script(session, joined({dirtAfterTurf, noCriterion, {"y", anyKey}, noCriterion}));
    script(session, joined({dirtAfterTurf, noCriterion, {"n"}}));
    BegunHorse first;
    BegunHorse second;
    ASSERT_EQ(session.run([&](Console& console) {
        setUpDialogueViewport(console.screen);
        EXPECT_EQ(analyseHorse(console, first), FormVerdict::NotQualified);
        clearViewport(console.screen);
        EXPECT_EQ(analyseHorse(console, second), FormVerdict::RateAbility);
    }), 0);
    EXPECT_EQ(first.entry.formRating, NQ);
    EXPECT_EQ(second.entry.formRating, U);
    EXPECT_TRUE(viewportIs(session.console.screen, dirtRecheck("n")));
}

TEST(FormPaths, TheWorkingRecordKeepsTheBigWinAndTheSecondToLastAnswer)
{
    Session bigWinSession;
    const FormOutcome bigWinner = analyseWith(bigWinSession, joined({dirtBoth, {"y", "y", "n", anyKey}}));
    EXPECT_TRUE(bigWinner.horse.rating.bigWin);
    EXPECT_EQ(bigWinner.horse.rating.secondToLastWithin28Days, std::nullopt);  // never asked

    Session recencySession;  // "no" is not n: the race counts as within 28 days
    const FormOutcome compared = analyseWith(recencySession, joined({dirtBoth, {"n", "y", " no ", "n"}}));
    EXPECT_FALSE(compared.horse.rating.bigWin);
    EXPECT_EQ(compared.horse.rating.secondToLastWithin28Days, true);

    Session longBeforeSession;
    const FormOutcome longBefore = analyseWith(longBeforeSession, joined({dirtBoth, {"y", "n", "n"}}));
    // An empty optional does not equal false, so this also shows that the question was asked.
    EXPECT_EQ(longBefore.horse.rating.secondToLastWithin28Days, false);
}

}  // namespace
}  // namespace qzm
