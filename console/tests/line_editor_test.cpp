// The line editor: what the editing keys make of an answer, and how it is echoed.
#include "console/line_editor.hpp"

#include <gtest/gtest.h>

#include "console/keyboard.hpp"
#include "console/questions.hpp"
#include "screen/cp437.hpp"
#include "testing/expectations.hpp"
#include "testing/screen_text.hpp"

namespace qzm {
namespace {

using test::rowsAre;
using test::Session;

struct EditCase {
    std::string_view keys;  // typed before Enter
    std::string_view answer;
};

TEST(LineEditor, EditingKeysMakeTheAnswer)
{
    const EditCase cases[] = {
        {"abc", "abc"},
        {"abc{Bksp}", "ab"},
        {"abc\x7f", "ab"},
        {"abc{Home}{Bksp}", "abc"},
        {"abc{Left}{Left}X", "aXc"},              // overtype at the start of every answer
        {"abc{Left}{Left}{Ins}X", "aXbc"},
        {"ab{Home}{Ins}{Ins}X", "Xb"},            // Insert switches back
        {"abc{Home}{Ins}X{Left}Y", "Yabc"},       // a movement key switches back to overtype
        {"abcd{Home}{Ins}{Right}X", "aXcd"},
        {"abc{Ins}{Home}X", "Xbc"},
        {"abc{Ins}{Left}{Bksp}X", "aX"},
        {"abc{Home}{Ins}{Del}X", "Xc"},           // so does an erasing key
        {"abc{Home}{Del}", "bc"},
        {"abc{End}{Del}", "abc"},
        {"abc{Home}{End}d", "abcd"},
        {"{Left}a{Right}{Right}b", "ab"},
        {"abc def{CtrlLeft}X", "abc Xef"},
        {"abc def{Home}{CtrlRight}X", "abc Xef"},
        {"abc  def ghi{Home}{CtrlRight}{CtrlRight}{CtrlLeft}X", "abc  Xef ghi"},
        {"ab, cd{CtrlLeft}{CtrlLeft}X", "Xb, cd"},
        {"abc def{CtrlRight}X", "abc defX"},
        {"abcdef{Left}{Left}{Left}{CtrlEnd}", "abc"},
        {"abcdef{Left}{Left}{Left}{Ins}{CtrlEnd}X", "abcX"},
        {"abc{Esc}xy", "xy"},
        {"abc{Left}{Esc}{Esc}", ""},
        {"ab{Tab}c", "ab      c"},
        {"{Tab}x", "        x"},
        {"abcdefgh{Tab}x", "abcdefgh        x"},
        {"abcdefghij{Home}{Tab}", "        ij"},  // overtype: the blanks replace the first 8
        // other control characters and extended keys without a meaning do nothing
        {"a\x01\x02\x1a\x1f" "b", "ab"},
        {"a{Up}{Down}{PgUp}{PgDn}{F1}{F12}b", "ab"},
        {"é", "\x82"},
    };
    for (const EditCase& c : cases) {
        Session session;
        session.keys.type(std::string(c.keys) + "{Enter}");
        std::string answer;
        EXPECT_EQ(session.run([&](Console& console) { answer = typeAnswer(console); }), 0) << c.keys;
        EXPECT_EQ(answer, c.answer) << "typed " << c.keys;
        std::string echo = cp437ToUtf8(c.answer);
        echo.erase(echo.find_last_not_of(' ') + 1);
        EXPECT_EQ(test::rowText(session.console.screen, 1), echo) << "the echo of " << c.keys;
    }
}

TEST(LineEditor, EnterIsCarriageReturnOrLineFeedAndLaterKeysWait)
{
    Session session;
    session.keys.type("ab\nc");
    std::string answer;
    session.run([&](Console& console) { answer = typeAnswer(console); });
    EXPECT_EQ(answer, "ab");
    ASSERT_EQ(session.console.typedAhead.size(), 1u);
    EXPECT_EQ(session.console.typedAhead.front(), characterKey('c'));
}

TEST(LineEditor, TakesAt255Characters)
{
    Session session;
    session.keys.type(std::string(300, 'x') + "{Home}{Ins}y{Enter}");
    std::string answer;
    session.run([&](Console& console) { answer = typeAnswer(console); });
    EXPECT_EQ(answer, std::string(255, 'x'));
}

TEST(LineEditor, TheCursorIsShownOnlyWhileTyping)
{
    Session session;
    std::vector<std::pair<bool, CursorShape>> seen;
    auto look = [&](const Screen& screen) { seen.emplace_back(screen.cursorVisible, screen.cursorShape); };
    session.keys.whenWaiting(look);
    session.keys.type("a");
    session.keys.whenWaiting(look);
    session.keys.type("{Ins}");
    session.keys.whenWaiting(look);
    session.keys.type("{Enter}");
    session.keys.whenWaiting(look);
    session.keys.type("x");
    session.run([](Console& console) {
        typeAnswer(console);
        waitForKey(console, QuestionId::TitleKey);
    });
    const std::vector<std::pair<bool, CursorShape>> expected = {
        {true, CursorShape::Underline}, {true, CursorShape::Underline}, {true, CursorShape::LowerHalf},
        {false, CursorShape::Underline}};
    EXPECT_EQ(seen, expected);
}

TEST(LineEditor, TheEchoContinuesOnTheNextRowAndScrollsTheViewport)
{
    Session session;
    Screen& screen = session.console.screen;
    locate(screen, 20, 1);
    for (char c : std::string_view("frame")) {
        writeCharacter(screen, static_cast<std::uint8_t>(c));
    }
    setViewport(screen, 5, 19);
    locate(screen, 19, 75);
    session.keys.type("0123456789{Home}{Ins}ab{Del}{Enter}");
    std::string answer;
    session.run([&](Console& console) { answer = typeAnswer(console); });
    EXPECT_EQ(answer, "ab123456789");
    // scrolled once when the echo passed column 80 and once more for the row after the answer
    EXPECT_TRUE(rowsAre(screen, 17, {std::string(74, ' ') + "ab1234", "56789", "", "frame"}));
    EXPECT_EQ(screen.cursorRow, 19);
    EXPECT_EQ(screen.cursorColumn, 1);
}

TEST(LineEditor, AnAnswerEndingInColumn80IsFollowedByTheNextRow)
{
    Session session;
    Screen& screen = session.console.screen;
    locate(screen, 3, 71);
    session.keys.type("0123456789{Enter}");
    session.run([](Console& console) { typeAnswer(console); });
    EXPECT_EQ(screen.cursorRow, 4);
    EXPECT_EQ(screen.cursorColumn, 1);
}

TEST(LineEditor, AfterAPromptThatFillsItsRowTheAnswerBeginsOnTheNextRow)
{
    Session session;
    Screen& screen = session.console.screen;
    setViewport(screen, 5, 7);
    printText(session.console.screenOut, std::string(80, 'p'));
    session.keys.type("ab{Left}{Left}{Bksp}c{Enter}");
    std::string answer;
    session.run([&](Console& console) { answer = typeAnswer(console); });
    EXPECT_EQ(answer, "cb");
    EXPECT_TRUE(rowsAre(screen, 4, {"", std::string(80, 'p'), "cb", ""}));
    EXPECT_EQ(screen.cursorRow, 7);
}

}  // namespace
}  // namespace qzm
