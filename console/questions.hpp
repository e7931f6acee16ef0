#pragma once
// Questions: the prompt, the line editor, the text and number rules, "Redo from start" and the yes/no
// rule. The waits for a key are the keyboard's.
#include <cstdint>
#include <string>
#include <string_view>

#include "console/console.hpp"

namespace qzm {

enum class QuestionMark { Added, Omitted };

// Each names the question it asks by `id`.
std::string askText(Console& console, QuestionId id, std::string_view prompt, QuestionMark mark = QuestionMark::Added);
std::int16_t askInteger(Console& console, QuestionId id, std::string_view prompt);
float askSingle(Console& console, QuestionId id, std::string_view prompt);

// What a yes/no question takes the answer for.
enum class YesNoAnswer { Yes, No };

// askText with the question mark, judged by yesNoAnswer.
YesNoAnswer askYesNo(Console& console, QuestionId id, std::string_view prompt, char testedLetter);

// The yes/no rule: a question tests one letter, 'Y' or 'N', and the answer counts as that letter only
// when it is exactly that one character in either case; every other answer, an empty one included,
// counts as the other. So at 'Y' only "y" is a yes, and at 'N' only "n" is a no.
YesNoAnswer yesNoAnswer(std::string_view answer, char testedLetter);

std::string toCapitals(std::string_view text);

}  // namespace qzm
