#pragma once
// A text without the blanks at its end: a row of the screen, or a line of the dialogue, as it reads.
#include <string>

namespace qzm {

inline std::string withoutTrailingBlanks(std::string text)
{
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

}  // namespace qzm
