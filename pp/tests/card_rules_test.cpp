#include "pp/card_rules.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pp/form_rules.hpp"
#include "pp/rules.hpp"
#include "pp/tests/rule_cases.hpp"

namespace qzm::pp {
namespace {

using test::OneHorseCard;
using test::typed;

TEST(CardRules, AnswerTheRaceAsTheFileGivesItAndTheDateAsMonthDayYear)
{
    OneHorseCard card;
    const RuleContext context = card.context();
    EXPECT_EQ(typed(track(context)), "AQU");
    EXPECT_EQ(typed(date(context)), "01/03/2027");
    EXPECT_EQ(typed(raceNumber(context)), "5");
    EXPECT_EQ(typed(todaysDistance(context)), "4");
    EXPECT_EQ(typed(horseName(context)), "NORTHERN GLIMMER");
    EXPECT_EQ(test::from(date(context)), "from today's race: date 01/03/2027");
}

TEST(CardRules, ANameIsTypedInTheScreensCodePageFromUtf8AndWithACommaInQuotes)
{
    struct Case {
        std::string name;
        std::string typed;
        std::string why;
    };
    const char* const longer =
        "the horse name cannot be typed as it stands (longer than the 255 characters of an answer)";
    const char* const quoted =
        "the horse name cannot be typed as it stands (a double quote with a comma, or at its start)";
    const char* const untypeable =
        "the horse name cannot be typed as it stands (a byte that is not UTF-8, or a character that no key types)";
    const std::vector<Case> cases{
        {"LADY \"Q\"", "LADY \"Q\"", ""},
        {"SMOKE, MIRRORS", "\"SMOKE, MIRRORS\"", ""},
        {"\"QUOTED", "", quoted},
        {"SAY \"HI\", NOW", "", quoted},
        {"SE\xC3\xB1OR", "SE\xA4OR", ""},  // the UTF-8 of the file to the code page's byte, as a key types it
        {"SE\xC3\xB1OR, JR", "\"SE\xA4OR, JR\"", ""},
        {"SE\xF1OR", "", untypeable},           // Latin-1, not UTF-8
        {"SNOW\xE2\x98\x83", "", untypeable},  // no character of the code page
        {"TAB\tHORSE", "", untypeable},
        {std::string(255, 'X'), std::string(255, 'X'), ""},
        {std::string(256, 'X'), "", longer},
        {std::string(253, 'X') + ",", "", longer},  // 256 with its quotes
    };
    for (const Case& c : cases) {
        OneHorseCard card;
        card.horse.name = c.name;
        const RuleAnswer answer = horseName(card.context());
        if (!c.why.empty()) {
            EXPECT_EQ(test::why(answer), c.why) << c.name;
        } else {
            EXPECT_EQ(typed(answer), c.typed) << c.name;
        }
    }
}

TEST(CardRules, RateTodaysDistanceOffTheMenuAsTheNearestWithin110Yards)
{
    OneHorseCard card;
    card.race.distance = Distance{1650, false};
    EXPECT_EQ(typed(todaysDistance(card.context())), "6");
    EXPECT_FALSE(whyNotRated(card.race));
    card.race.distance = Distance{3520, false};
    EXPECT_EQ(test::why(todaysDistance(card.context())),
              "today's distance, 3520 yards, is not within 110 yards of a distance of the menu");
    EXPECT_EQ(whyNotRated(card.race), "its distance, 3520 yards, is not within 110 yards of a distance of the menu");
}

TEST(CardRules, RateTheFirst15HorsesNotScratchedInFileOrder)
{
    OneHorseCard card;
    for (int i = 1; i <= 17; ++i) {
        Entry entry;
        entry.name = "HORSE " + std::to_string(i);
        entry.scratched = i == 2;
        card.race.entries.push_back(entry);
    }
    const std::vector<const Entry*> rated = ratedEntries(card.race);
    ASSERT_EQ(rated.size(), 15u);
    EXPECT_EQ(rated[0]->name, "HORSE 1");
    EXPECT_EQ(rated[1]->name, "HORSE 3");
    EXPECT_EQ(rated[14]->name, "HORSE 16");

    RuleContext context = card.context();
    context.horse = 14;
    EXPECT_EQ(typed(anotherHorse(context)), "y");
    context.horse = 15;
    EXPECT_EQ(typed(anotherHorse(context)), "n");
    EXPECT_EQ(typed(anotherRace(context)), "n");
    context.anotherRace = true;
    EXPECT_EQ(typed(anotherRace(context)), "y");
}

TEST(RulesTable, GivesEachQuestionItsRuleTheUserTheirsAndPassesTheKeyWaits)
{
    OneHorseCard card;
    card.horse.pacelines = {test::pastRace(1)};
    const RuleContext context = card.context();
    EXPECT_EQ(typed(answerFor(QuestionId::Track, context)), "AQU");
    EXPECT_EQ(typed(answerFor(QuestionId::FinishedSecond, context)), typed(finishedSecond(context)));
    EXPECT_EQ(typed(answerFor(QuestionId::ImprovingCheck, context)), "?");  // no race before the last
    for (const QuestionId id : {QuestionId::HardCopy, QuestionId::SaveFile, QuestionId::FileName}) {
        EXPECT_EQ(typed(answerFor(id, context)), "user") << questionName(id);
    }
    for (int i = 0; i < questionIdCount; ++i) {
        const auto id = static_cast<QuestionId>(i);
        EXPECT_EQ(typed(answerFor(id, context)) == "key", isKeyWait(id)) << questionName(id);
    }
}

}  // namespace
}  // namespace qzm::pp
