#pragma once
// Questions: the prompt, the line editor, the text and number rules, "Redo from start" and the yes/no
// rule. The waits for a key are the keyboard's.
#include <cstdint>
#include <string>
#include <string_view>

#include "console/console.hpp"

namespace qzm {

enum class QuestionMark { Added, Omitted };

std::string askText(Console& console, std::string_view prompt, QuestionMark mark = QuestionMark::Added);
std::int16_t askInteger(Console& console, std::string_view prompt);
float askSingle(Console& console, std::string_view prompt);

// askText with the question mark, judged by yesNoAnswer: true when the answer is the tested letter.
bool askYesNo(Console& console, std::string_view prompt, char testedLetter);

// The yes/no rule: the answer counts as the tested letter ('Y' or 'N') only when it is exactly that
// one character in either case.
enum class YesNoAnswer { TestedLetter, OtherAnswer };
YesNoAnswer yesNoAnswer(std::string_view answer, char testedLetter);

std::string toCapitals(std::string_view text);

}  // namespace qzm
