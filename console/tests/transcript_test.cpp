// The transcript: what the dialogue writes on the screen, as lines in the order written, and the
// text of the question being asked.
#include "screen/transcript.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/dialogue.hpp"
#include "console/presenting.hpp"
#include "console/questions.hpp"
#include "testing/expectations.hpp"

namespace qzm {
namespace {

std::vector<std::string> textsOf(const std::vector<WrittenLine>& lines)
{
    std::vector<std::string> texts;
    for (const WrittenLine& line : lines) texts.push_back(line.text);
    return texts;
}

TEST(Transcript, EachRowWrittenIsALineOfItsColumnsInTheOrderWritten)
{
    test::Session session;
    Console& console = session.console;
    lineFrom(console, 5, {"from column 5"});              // padded with blanks
    emptyLine(console);                                   // an empty line stays one
    locate(console, 10, 3);                               // another row: a new line
    printText(console.screenOut, "at 3");
    locate(console, 10, 10);                              // the same row: the same line
    printText(console.screenOut, "and 10");
    locate(console, 12, 1);
    printText(console.screenOut, std::string(80, 'x') + "wrapped");  // the deferred wrap: a new line
    clearViewport(console);                               // a clear finishes the open line
    printText(console.screenOut, "open");
    EXPECT_EQ(textsOf(console.transcript.takeLines()),
              (std::vector<std::string>{"    from column 5", "", "  at 3   and 10", std::string(80, 'x'), "wrapped"}));
    ASSERT_NE(console.transcript.openLine(), nullptr);
    EXPECT_EQ(*console.transcript.openLine(), "open");
    EXPECT_TRUE(console.transcript.takeLines().empty()) << "lines are taken once";
}

// Each showing of the dialogue hands the backend the lines finished since the last one: each line
// once, and none piles up in the transcript of a long run.
TEST(Transcript, EachLineIsHandedToTheBackendOnceAtTheNextShowing)
{
    test::Session session;
    for (int i = 0; i < 100; ++i) lineFrom(session.console, 1, {"a line"});
    present(session.console);
    lineFrom(session.console, 1, {"the next"});
    printText(session.console.screenOut, "open");
    present(session.console);
    std::vector<std::string> expected(100, "a line");
    expected.push_back("the next");
    EXPECT_EQ(session.keys.linesHanded(), expected);
    EXPECT_TRUE(session.console.transcript.takeLines().empty());
}

// Answers typed ahead are taken without a showing between them; their lines go to the backend all
// the same as the keys are taken, not piled up behind a paste or a pipe until the keys run out.
TEST(Transcript, LinesGoToTheBackendWhileTypedKeysWait)
{
    test::Session session;
    session.keys.type("x{Enter}x{Enter}5{Enter}later{Enter}");
    EXPECT_EQ(askInteger(session.console, QuestionId::RaceNumber, "Number"), 5);
    const int presents = session.keys.presentCount();
    const std::vector<std::string>& handed = session.keys.linesHanded();
    EXPECT_EQ(std::count(handed.begin(), handed.end(), "Redo from start"), 2);
    EXPECT_EQ(presents, 1) << "the refusals came with no showing of the dialogue";
    session.keys.dropScript();
}

// The question's text: the lines since it began, up to a blank line or a placing of the cursor.
TEST(Transcript, TheQuestionIsTheTextWrittenSinceItBeganBelowABlankLine)
{
    struct Case {
        const char* what;
        void (*write)(Console&);
        const char* question;
    };
    const std::vector<Case> cases = {
        {"one line", [](Console& c) { textFrom(c, 10, {"Name of Horse? "}); }, "Name of Horse?"},
        {"lines above, each trimmed",
         [](Console& c) {
             lineFrom(c, 10, {"Has it been within 2 lengths of the lead at the first"});
             textFrom(c, 10, {"call (y/n)? "});
         },
         "Has it been within 2 lengths of the lead at the first call (y/n)?"},
        {"a blank line above",
         [](Console& c) {
             lineFrom(c, 10, {"Early Speed Points = 6"});
             emptyLine(c);
             lineFrom(c, 18, {"Press any key"});
         },
         "Press any key"},
        {"a clear above",
         [](Console& c) {
             lineFrom(c, 10, {"old"});
             clearViewport(c);
             textFrom(c, 10, {"new? "});
         },
         "new?"},
        {"a row placed apart",
         [](Console& c) {
             locate(c, 19, 1);
             printText(c.screenOut, "the credits");
             locate(c, 23, 18);
             printText(c.screenOut, "Press any key");
         },
         "Press any key"},
        {"a failure told",
         [](Console& c) {
             lineOfItsOwn(c, 13, {"Disk full"});
             textFrom(c, 13, {"Do you want to save (y/n)? "});
         },
         "Do you want to save (y/n)?"},
    };
    for (const Case& c : cases) {
        test::Session session;
        c.write(session.console);
        EXPECT_EQ(session.console.transcript.question(), c.question) << c.what;
    }
}

// The question asked again after "Redo from start" is its prompt alone.
TEST(Transcript, AQuestionAskedAgainBeginsAfterTheRefusal)
{
    test::Session session;
    std::vector<std::string> questions;
    for (const char* answer : {"x", "3"}) {
        session.keys.whenWaiting([&](const Screen&) { questions.push_back(session.console.transcript.question()); });
        session.keys.answer(answer);
    }
    session.run([](Console& console) {
        lineFrom(console, 10, {"A question in two lines:"});
        (void)askInteger(console, QuestionId::RaceNumber, "how many");
    });
    EXPECT_EQ(questions, (std::vector<std::string>{"A question in two lines: how many?", "how many?"}));
}

}  // namespace
}  // namespace qzm
