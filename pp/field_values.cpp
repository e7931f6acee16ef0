#include "pp/field_values.hpp"

namespace qzm::pp {

namespace {

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The digits at the front of `text`, taken off it, into `value`; false past the widest field.
bool takeDigits(std::string_view& text, std::int64_t& value, int& count)
{
    while (!text.empty() && isDigit(text.front())) {
        value = value * 10 + (text.front() - '0');
        if (value > largestFieldNumber) {
            return false;
        }
        ++count;
        text.remove_prefix(1);
    }
    return true;
}

}  // namespace

std::optional<std::int32_t> readInteger(std::string_view text)
{
    text = trimmed(text);
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) {
        text.remove_prefix(1);
    }
    std::int64_t value = 0;
    int digits = 0;
    if (!takeDigits(text, value, digits) || digits == 0 || !text.empty()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

std::optional<std::int32_t> readHundredths(std::string_view text)
{
    text = trimmed(text);
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) {
        text.remove_prefix(1);
    }
    std::int64_t whole = 0;
    int wholeDigits = 0;
    if (!takeDigits(text, whole, wholeDigits)) {
        return std::nullopt;
    }
    std::int64_t fraction = 0;
    int fractionDigits = 0;
    if (!text.empty() && text.front() == '.') {
        text.remove_prefix(1);
        if (!takeDigits(text, fraction, fractionDigits) || fractionDigits > 2) {
            return std::nullopt;
        }
    }
    if (wholeDigits + fractionDigits == 0 || !text.empty()) {
        return std::nullopt;
    }
    if (fractionDigits == 1) {
        fraction *= 10;
    }
    const std::int64_t hundredths = whole * 100 + fraction;
    if (hundredths > largestFieldNumber) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -hundredths : hundredths);
}

}  // namespace qzm::pp
