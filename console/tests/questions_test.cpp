// Questions, key waits, pauses and the ends of a run, as the user sees them on the screen.
#include "console/keyboard.hpp"
#include "console/questions.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "console/answer_source.hpp"
#include "console/dialogue.hpp"
#include "testing/expectations.hpp"

namespace qzm {
namespace {

using test::rowsAre;
using test::Session;
using test::viewportIs;

TEST(Questions, ARefusedTextIsAskedAgainAtColumnOne)
{
    Session session;
    session.keys.answer("a,b");
    session.keys.answer("\"a,b\"");
    std::string name;
    EXPECT_EQ(session.run([&](Console& console) {
        tabTo(console.screenOut, 10);
        name = askText(console, QuestionId::Track, "Name");
        printText(console.screenOut, "after");
    }), 0);
    EXPECT_EQ(name, "a,b");
    EXPECT_TRUE(viewportIs(session.console.screen, {
        "         Name? a,b",
        "",
        "Redo from start",
        "Name? \"a,b\"",
        "after",
    }));
}

TEST(Questions, AnIntegerOutOfRangeShowsOverflowBeforeRedoFromStart)
{
    Session session;
    session.keys.answer("5x");
    session.keys.answer("32768");
    session.keys.answer("-32768");
    std::int16_t number = 0;
    session.run([&](Console& console) {
        setViewport(console.screen, 5, 19);
        tabTo(console.screenOut, 10);
        number = askInteger(console, QuestionId::RaceNumber, "Race number");
    });
    EXPECT_EQ(number, -32768);
    EXPECT_TRUE(viewportIs(session.console.screen, {
        "         Race number? 5x",
        "",
        "Redo from start",
        "Race number? 32768",
        "",
        "Overflow",
        "Redo from start",
        "Race number? -32768",
    }));
    EXPECT_EQ(session.console.screen.cursorRow, 13);
    EXPECT_EQ(session.console.screen.cursorColumn, 1);
}

TEST(Questions, AreAskedWithOrWithoutTheQuestionMark)
{
    Session session;
    session.keys.answer("");
    session.keys.answer("1.5");
    session.keys.answer("RACE5");
    float single = 0;
    std::string file;
    session.run([&](Console& console) {
        EXPECT_EQ(askInteger(console, QuestionId::RaceNumber, "Empty"), 0);
        single = askSingle(console, QuestionId::FourFurlongTime, "Time");
        file = askText(console, QuestionId::Track, "File name? ", QuestionMark::Omitted);
    });
    EXPECT_EQ(single, 1.5f);
    EXPECT_EQ(file, "RACE5");
    EXPECT_TRUE(rowsAre(session.console.screen, 1, {"Empty?", "Time? 1.5", "File name? RACE5", ""}));
}

TEST(Questions, KeysTypedAheadAreTheFirstKeysOfTheAnswer)
{
    Session session;
    session.keys.typeAhead("4{Bksp}1");
    session.keys.answer("2");
    std::int16_t number = 0;
    session.run([&](Console& console) { number = askInteger(console, QuestionId::RaceNumber, "Horses"); });
    EXPECT_EQ(number, 12);
    EXPECT_TRUE(rowsAre(session.console.screen, 1, {"Horses? 12"}));
}

TEST(Questions, ThePromptIsWrittenWithoutTheFitRule)
{
    Session session;
    session.keys.answer("y");
    session.run([](Console& console) {
        printText(console.screenOut, std::string(70, '.'));
        askYesNo(console, QuestionId::AnotherRace, "Another race (y/n)", 'Y');
    });
    EXPECT_TRUE(rowsAre(session.console.screen, 1, {std::string(70, '.') + "Another ra", "ce (y/n)? y"}));
}

TEST(YesNo, OnlyTheTestedLetterAloneCountsAsIt)
{
    const std::pair<std::string_view, bool> cases[] = {
        {"Y", true}, {"y", true}, {" y", true}, {"y  ", true}, {"\"y\"", true},
        {"yes", false}, {"YES", false}, {"", false}, {"n", false}, {"N", false}, {"yy", false},
    };
    for (const auto& [typed, isYes] : cases) {
        Session session;
        session.keys.answer(typed);
        bool yes = !isYes;
        session.run([&](Console& console) {
            yes = askYesNo(console, QuestionId::AnotherRace, "More (y/n)", 'Y') == YesNoAnswer::Yes;
        });
        EXPECT_EQ(yes, isYes) << "typed \"" << typed << "\"";
    }
    // Where 'N' is tested only the letter n is a no; an empty answer, "no" or a y is a yes.
    EXPECT_EQ(yesNoAnswer("n", 'N'), YesNoAnswer::No);
    EXPECT_EQ(yesNoAnswer("N", 'n'), YesNoAnswer::No);
    EXPECT_EQ(yesNoAnswer("y", 'N'), YesNoAnswer::Yes);
    EXPECT_EQ(yesNoAnswer("", 'N'), YesNoAnswer::Yes);
    EXPECT_EQ(yesNoAnswer("no", 'N'), YesNoAnswer::Yes);
}

TEST(YesNo, AnAnswerWithACommaIsAskedAgain)
{
    Session session;
    session.keys.answer("y,n");
    session.keys.answer("n");
    bool no = false;
    session.run([&](Console& console) {
        no = askYesNo(console, QuestionId::AnotherRace, "Ok (y/n)", 'N') == YesNoAnswer::No;
    });
    EXPECT_TRUE(no);
    EXPECT_TRUE(rowsAre(session.console.screen, 1, {"Ok (y/n)? y,n", "", "Redo from start", "Ok (y/n)? n"}));
}

TEST(ToCapitals, ChangesOnlyTheLettersAToZ)
{
    EXPECT_EQ(toCapitals("Sea Bird 2, \x82t\x82"), "SEA BIRD 2, \x82T\x82");  // é stays é
}

TEST(Break, CtrlCInAnAnswerEndsTheRunAfterOneKey)
{
    Session session;
    session.keys.typeAhead("ab");
    session.keys.type("c{CtrlC}typed on");
    session.keys.type("x");
    const int status = session.run([](Console& console) {
        setViewport(console.screen, 5, 19);
        askText(console, QuestionId::Track, "Track");
        printText(console.screenOut, "not reached");
    });
    EXPECT_EQ(status, 1);
    EXPECT_EQ(session.endReason, "");
    EXPECT_TRUE(session.keys.scriptFinished());  // the key after the message was a new one
    EXPECT_TRUE(viewportIs(session.console.screen, {"Track? abc*Break*", "Hit any key to return to system"}));
}

// Ctrl+C, also as the break that overtook keys typed before it, is the key of a key wait: spent there.
// A pause that it ends keeps it, as any key: the next answer breaks at once, unless a key wait comes
// first and takes it.
TEST(Break, CtrlCIsTheKeyOfAKeyWaitAndAPauseKeepsItForTheNextReader)
{
    struct Case {
        const char* name;
        void (*before)(Console&);
        int status;
        std::vector<std::string> viewport;
    };
    const Case cases[] = {
        {"key wait", [](Console& console) { waitForKey(console, QuestionId::TitleKey); }, 0, {"Track? Belmont"}},
        {"pause", [](Console& console) { pause(console, 2); }, 1,
         {"Track? *Break*", "Hit any key to return to system"}},
        {"pause, then a key wait",
         [](Console& console) {
             pause(console, 2);
             waitForKey(console, QuestionId::TitleKey);
         },
         0, {"Track? Belmont"}},
    };
    for (const Case& c : cases) {
        for (const char* ctrlC : {"{CtrlC}", "{Break}"}) {
            SCOPED_TRACE(std::string(c.name) + ", " + ctrlC);
            Session session;
            session.keys.type(ctrlC);
            session.keys.answer("Belmont");
            const int status = session.run([&](Console& console) {
                setViewport(console.screen, 5, 19);
                c.before(console);
                askText(console, QuestionId::Track, "Track");
            });
            EXPECT_EQ(status, c.status);
            EXPECT_EQ(session.endReason, "");
            EXPECT_EQ(session.keys.now(), Milliseconds(0));  // a pause ended at the key
            EXPECT_TRUE(session.keys.scriptFinished());
            EXPECT_TRUE(viewportIs(session.console.screen, c.viewport));
        }
    }
}

// The keys typed ahead of a pause, the key that ends it and a Ctrl+C behind that all stay, in their
// order: the answer takes them, and the Ctrl+C breaks it after them.
TEST(Break, APauseKeepsEveryKeyInItsOrder)
{
    Session session;
    session.keys.typeAhead("ab");
    session.keys.type("c{CtrlC}");
    session.keys.type("x");
    const int status = session.run([](Console& console) {
        setViewport(console.screen, 5, 19);
        pause(console, 2);
        askText(console, QuestionId::Track, "Track");
    });
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(viewportIs(session.console.screen, {"Track? abc*Break*", "Hit any key to return to system"}));
}

TEST(InputEnded, EndsTheRunAtAQuestionOrKeyWaitButNotAtAPause)
{
    Session session;
    EXPECT_EQ(session.run([](Console& console) { pause(console, 2); }), 0);
    EXPECT_EQ(session.keys.now(), Milliseconds(2000));
    EXPECT_EQ(session.run([](Console& console) { askText(console, QuestionId::Track, "Name"); }), 1);
    EXPECT_EQ(session.endReason, "input ended");
    EXPECT_EQ(session.run([](Console& console) { waitForKey(console, QuestionId::TitleKey); }), 1);
}

TEST(KeyWait, TakesATypedAheadKeyAtOnceAndShowsTheScreenBeforeWaiting)
{
    Session session;
    session.keys.typeAhead("a");
    session.keys.whenWaiting([](const Screen& screen) {
        EXPECT_TRUE(rowsAre(screen, 1, {"                 Press any key when you are ready to continue..."}));
    });
    session.keys.type("b");
    session.keys.answer("c");
    std::string answer;
    session.run([&](Console& console) {
        waitForKey(console, QuestionId::TitleKey);  // the typed-ahead "a"
        lineFrom(console, 18, {"Press any key when you are ready to continue..."});
        waitForKey(console, QuestionId::TitleKey);  // waits for "b"
        answer = askText(console, QuestionId::Track, "Next");
    });
    EXPECT_EQ(answer, "c");
}

TEST(Pause, KeysAlreadyWaitingDoNotShortenIt)
{
    Session session;
    session.keys.typeAhead("x");
    session.keys.idle();
    session.keys.answer("y");
    std::string answer;
    session.run([&](Console& console) {
        pause(console, 2);
        answer = askText(console, QuestionId::Track, "Hard copy (y/n)");
    });
    EXPECT_EQ(session.keys.now(), Milliseconds(2000));
    EXPECT_EQ(answer, "xy");
}

TEST(Pause, AKeyDuringItEndsItAndIsTheFirstKeyOfTheNextAnswer)
{
    Session session;
    session.keys.type("n");
    session.keys.whenWaiting([](const Screen& screen) {
        EXPECT_TRUE(rowsAre(screen, 1, {"Table", "Hard copy (y/n)? n"}));
    });
    session.keys.type("{Enter}");
    bool yes = true;
    session.run([&](Console& console) {
        lineFrom(console, 1, {"Table"});
        pause(console, 2);
        yes = askYesNo(console, QuestionId::AnotherRace, "Hard copy (y/n)", 'Y') == YesNoAnswer::Yes;
    });
    EXPECT_EQ(session.keys.now(), Milliseconds(0));
    EXPECT_FALSE(yes);
}

// Offers each question's answer for where the keyboard's input has ended; keeps whence each came.
class OfferedAnswers : public AnswerSource {
public:
    std::vector<Given> given;

    PreparedReply next(Awaited, const Asked&) override { return {PreparedReply::Kind::UnlessEnded, "n"}; }
    std::string refused() override { return ""; }
    bool replaying() const override { return false; }
    bool recording() const override { return true; }
    std::optional<std::string> taken(Awaited, const Asked&, Given from, std::string_view, std::string_view,
                                     std::string_view) override
    {
        given.push_back(from);
        return std::nullopt;
    }
};

TEST(Questions, AnAnswerOfferedForAnEndedInputIsTakenOnlyOnceNoKeyCanCome)
{
    Session session;
    OfferedAnswers offered;
    session.console.answerSource = &offered;
    session.keys.answer("y");
    std::vector<std::string> answers;
    EXPECT_EQ(session.run([&](Console& console) {
        answers.push_back(askText(console, QuestionId::HardCopy, "Hard copy (y/n)"));
        answers.push_back(askText(console, QuestionId::SaveFile, "Save (y/n)"));
        answers.push_back(askText(console, QuestionId::SaveFile, "Again (y/n)"));
    }), 0);
    EXPECT_EQ(answers, (std::vector<std::string>{"y", "n", "n"}));
    EXPECT_EQ(offered.given, (std::vector<Given>{Given::Typed, Given::Prepared, Given::Prepared}));
    EXPECT_TRUE(rowsAre(session.console.screen, 1, {"Hard copy (y/n)? y", "Save (y/n)? n", "Again (y/n)? n"}));
}

}  // namespace
}  // namespace qzm
