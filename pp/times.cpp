#include "pp/times.hpp"

#include <charconv>
#include <cstdlib>

namespace qzm::pp {

namespace {

// Each text is written into one string as it goes, not joined from a string per part: two of them
// are typed for every past race rated.
void appendWhole(std::string& text, std::int32_t number)
{
    char digits[16];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, number);
    text.append(digits, end.ptr);
}

void appendTwoDigits(std::string& text, std::int32_t number)
{
    text += static_cast<char>('0' + number / 10);
    text += static_cast<char>('0' + number % 10);
}

}  // namespace

std::string fifthsText(std::int32_t hundredths)
{
    constexpr std::int32_t hundredthsPerFifth = 20;
    const std::int32_t fifths = (std::abs(hundredths) + hundredthsPerFifth / 2) / hundredthsPerFifth;
    std::string text;
    if (hundredths < 0 && fifths != 0) {
        text += '-';
    }
    appendWhole(text, fifths / 5);
    text += '.';
    text += static_cast<char>('0' + fifths % 5);
    return text;
}

std::string secondsText(std::int32_t hundredths)
{
    std::string text;
    if (hundredths < 0) {
        text += '-';
    }
    const std::int32_t magnitude = std::abs(hundredths);
    appendWhole(text, magnitude / 100);
    text += '.';
    appendTwoDigits(text, magnitude % 100);
    return text;
}

std::string hundredthsText(std::int32_t hundredths)
{
    std::string text;
    if (hundredths < 0) {
        text += '-';
    }
    const std::int32_t magnitude = std::abs(hundredths);
    appendWhole(text, magnitude / 100);
    const std::int32_t part = magnitude % 100;
    if (part != 0) {
        text += '.';
        if (part % 10 == 0) {
            text += static_cast<char>('0' + part / 10);
        } else {
            appendTwoDigits(text, part);
        }
    }
    return text;
}

}  // namespace qzm::pp
