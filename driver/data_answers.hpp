#pragma once
// The answer source of a run from a past-performance data file: each question answered by its rule
// from the card, shown as typed, as a replay is; the questions that the data cannot answer, and those
// the user keeps, go to the keyboard. Every reply taken is recorded where the run has a record, its
// comment saying where the answer came from.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "console/answer_source.hpp"
#include "driver/answer_file.hpp"
#include "pp/model.hpp"
#include "pp/rule_answer.hpp"

namespace qzm {

// The races of the card that the run rates, in file order, and a line for each race or horse left out.
struct DataRun {
    std::vector<const pp::Race*> races;
    std::vector<std::string> leftOut;  // "race 5 is not rated: ..."
};

// The races of `card` that can be rated, or only race `only`; no race at all is for the caller to refuse.
DataRun planDataRun(const pp::Card& card, std::optional<int> only);

struct DataRunChoices {
    int pastRacesToRate = 3;                 // 1 to 10
    std::vector<QuestionId> askUser;         // answered at the keyboard though the data could answer them
};

class DataAnswers : public AnswerSource {
public:
    // `run` of a card that outlives the source; `record`, where the run has one, takes the replies.
    DataAnswers(DataRun run, DataRunChoices choices, AnswerFile* record = nullptr);

    PreparedReply next(Awaited awaited, const Asked& asked) override;
    std::string refused() override;
    // The data goes by as a replay does, not held up by timed pauses.
    bool replaying() const override { return true; }
    bool recording() const override;
    [[nodiscard]] std::optional<std::string> taken(Awaited awaited, const Asked& asked, Given given,
                                                 std::string_view question, std::string_view place,
                                                 std::string_view answer) override;

private:
    pp::RuleAnswer ruleAnswer(const Asked& asked) const;
    std::string noteOf(const Asked& asked, Given given) const;

    // A horse rated, with the pacelines it is rated on: worked out once, not at every question.
    struct RatedHorse {
        const pp::Entry* entry = nullptr;
        std::vector<std::size_t> ratedPacelines;
    };

    DataRun run_;
    std::vector<std::vector<RatedHorse>> horses_;  // the horses rated of each race
    DataRunChoices choices_;
    AnswerFile* record_ = nullptr;
    // The horse, by race and horse, whose last-race questions read the dirt race before its last turf race.
    std::optional<QuestionPlace> dirtRechecked_;
    // The question that goes to the keyboard while it is asked again (after the data's answer was
    // refused, or could not be given), and why.
    std::optional<Asked> keyboardFor_;
    std::string keyboardWhy_;
    // The last answer prepared, and where it came from for the record.
    std::optional<Asked> lastAsked_;
    pp::RuleAnswer lastAnswer_;
    bool lastDeclined_ = false;
};

}  // namespace qzm
