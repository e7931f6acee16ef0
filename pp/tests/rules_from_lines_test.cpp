// The rules on cards read from lines of the layout: each answer comes from the field it names.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pp/read_card.hpp"
#include "pp/rules.hpp"
#include "pp/tests/rule_cases.hpp"
#include "testing/pp_lines.hpp"

namespace qzm::pp {
namespace {

using test::typed;

Card cardOf(const qzm::test::PpLine& line)
{
    Card card;
    const std::optional<ReadError> error = readCard(line.text() + "\r\n", card);
    EXPECT_FALSE(error) << error->text();
    return card;
}

std::vector<std::string> answers(const Card& card, int pass, const std::vector<QuestionId>& ids)
{
    RuleContext context{.race = &card.races.at(0), .entry = &card.races.at(0).entries.at(0), .horse = 1,
                        .pastRace = pass};
    std::vector<std::string> typedAnswers;
    for (const QuestionId id : ids) {
        typedAnswers.push_back(typed(answerFor(id, context)));
    }
    return typedAnswers;
}

TEST(RulesFromLines, ReadTheTimesAndTheLengthsBehindNotTheLeadMarginsAtTheCallsOfEachDistance)
{
    const qzm::test::PpRace today{.yards = 1650};  // 7 1/2 furlongs: rated as 7
    qzm::test::PpLine line = qzm::test::ppEntry(today, "1", "COLD FRONT");
    qzm::test::PpPaceline mile{.date = "20261215", .yards = -1760, .positions = {"2", "1", "2", "2", "1"},
                               .beaten = {50, 0, 25, 50, 0}, .leadMargins = {50, 150, 25, 50, 325},
                               .fraction4f = 4710, .fraction6f = 7195, .finalTime = 9712};
    qzm::test::PpPaceline fiveFurlongs{.date = "20261201", .yards = 1100};
    qzm::test::PpPaceline sprint{.date = "20261110", .positions = {"5", "5", "4", "3", "2"},
                                 .beaten = {400, 400, 350, 200, 125}, .leadMargins = {400, 400, 350, 200, 125},
                                 .fraction4f = 4599, .finalTime = 7095};
    qzm::test::setPaceline(line, 1, mile);
    qzm::test::setPaceline(line, 2, fiveFurlongs);
    qzm::test::setPaceline(line, 3, sprint);
    const Card card = cardOf(line);

    using enum QuestionId;
    const std::vector<QuestionId> pastRace{PastRaceDistance, FourFurlongTime, SecondTime, LengthsAtFour,
                                           LengthsAtSecondCall, AnotherPastRace};
    EXPECT_EQ(answers(card, 1, pastRace), (std::vector<std::string>{"7", "47.1", "72.0", "0", "0.25", "y"}));
    EXPECT_EQ(answers(card, 2, pastRace), (std::vector<std::string>{"4", "46.0", "71.0", "3.5", "1.25", "n"}));
    EXPECT_EQ(answers(card, 1, {TodaysDistance, Date, LastRaceWin, WinMargin, FirstCallLead, FinishedSecond}),
              (std::vector<std::string>{"6", "01/03/2027", "y", "y", "y", "n"}));
}

}  // namespace
}  // namespace qzm::pp
