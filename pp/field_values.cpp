#include "pp/field_values.hpp"

namespace qzm::pp {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A number as the layout writes it, blanks around it: a minus, digits and, for up to `decimals`
// places, a point and the digits after it; in units of the last place (hundredths for 2). One pass
// over the text with the counts in locals: a card holds some eighty thousand numbers.
std::optional<std::int32_t> readNumber(std::string_view text, int decimals)
{
    const char* at = text.data();
    const char* end = at + text.size();
    while (at != end && *at == ' ') {
        ++at;
    }
    while (end != at && end[-1] == ' ') {
        --end;
    }
    const bool negative = at != end && *at == '-';
    at += negative ? 1 : 0;
    std::int64_t value = 0;
    int digits = 0;
    for (; at != end && isDigit(*at); ++at, ++digits) {
        value = value * 10 + (*at - '0');
        if (value > largestFieldNumber) {
            return std::nullopt;
        }
    }
    int places = 0;
    if (decimals > 0 && at != end && *at == '.') {
        for (++at; at != end && isDigit(*at); ++at, ++places) {
            if (places == decimals) {
                return std::nullopt;
            }
            value = value * 10 + (*at - '0');
        }
    }
    if (at != end || digits + places == 0) {
        return std::nullopt;
    }
    for (; places < decimals; ++places) {
        value *= 10;
    }
    if (value > largestFieldNumber) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

}  // namespace

std::optional<std::int32_t> readInteger(std::string_view text)
{
    return readNumber(text, 0);
}

std::optional<std::int32_t> readHundredths(std::string_view text)
{
    return readNumber(text, 2);
}

}  // namespace qzm::pp
