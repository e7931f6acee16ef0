#pragma once
// The one table of the rules: for each question of the dialogue, the rule that answers it from the
// card of a past-performance data file.
#include "card/question.hpp"
#include "pp/rule_answer.hpp"
#include "pp/rule_context.hpp"

namespace qzm::pp {

// The rule's answer to the question `id`, of the race, horse and pass that `context` names.
RuleAnswer answerFor(QuestionId id, const RuleContext& context);

}  // namespace qzm::pp
