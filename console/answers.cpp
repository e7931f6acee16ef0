// Reading typed answers: the text rules and the number rules.
#include "console/answers.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace qzm {

namespace {

bool isBlankOrTab(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHexDigit(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool isOctalDigit(char c) { return c >= '0' && c <= '7'; }
// Changes ASCII letters alone, whatever the locale, so that h, o, e and d are read as their
// capitals.
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// A number as typed, before it is rounded to the kind asked for.
struct TypedNumber {
    bool negative = false;
    bool radix = false;         // &H or &O: `hexDigits` holds the value
    // Kept as text because a line may hold more digits than any integer type; each reader applies
    // its own limit.
    std::string hexDigits;      // the value in hexadecimal, for &H and &O
    // "12.50" is kept as digits 1250 with exponent -2, so nothing is rounded before the wanted
    // kind is known.
    std::string digits;         // decimal: every digit of the mantissa, point removed
    long long exponent = 0;     // decimal: value = digits x 10^exponent
};

// Octal digits become hexadecimal ones, through their bits.
std::string octalToHex(std::string_view octal)
{
    std::string bits;
    for (char digit : octal) {
        const int value = digit - '0';
        bits += (value & 4) ? '1' : '0';
        bits += (value & 2) ? '1' : '0';
        bits += (value & 1) ? '1' : '0';
    }
    // Zeros go in front, so the value stays the same while the bits fill whole groups of four; the
    // outer remainder adds none when they already do. Octal 17 gives 001111, then 00001111, then
    // "0F".
    bits.insert(0, (4 - bits.size() % 4) % 4, '0');
    std::string hex;
    for (std::size_t i = 0; i < bits.size(); i += 4) {
        const int nibble =
            (bits[i] - '0') * 8 + (bits[i + 1] - '0') * 4 + (bits[i + 2] - '0') * 2 + (bits[i + 3] - '0');
        hex += "0123456789ABCDEF"[nibble];
    }
    return hex;
}

// The whole line must be one number: blanks and tabs anywhere are ignored, an empty line is 0.
std::optional<TypedNumber> parseNumber(std::string_view line)
{
    // Blanks go first, so "1 2" reads as 12 and a line of blanks counts as empty.
    std::string text;
    for (char c : line) {
        if (!isBlankOrTab(c)) {
            text += c;
        }
    }
    TypedNumber number;
    if (text.empty()) {
        number.digits = "0";
        return number;
    }
    std::size_t at = 0;
    if (text[at] == '+' || text[at] == '-') {
        number.negative = text[at] == '-';
        ++at;
    }
    // A lone "&", or one before another letter, falls through to the decimal part, which finds no
    // digit and refuses it. The sign is already taken, so "-&H10" is -16.
    if (at + 1 < text.size() && text[at] == '&' && (upper(text[at + 1]) == 'H' || upper(text[at + 1]) == 'O')) {
        const bool hex = upper(text[at + 1]) == 'H';
        const std::string_view digits = std::string_view(text).substr(at + 2);
        if (digits.empty()) {
            return std::nullopt;
        }
        for (char c : digits) {
            if (!(hex ? isHexDigit(c) : isOctalDigit(c))) {
                return std::nullopt;
            }
        }
        number.radix = true;
        number.hexDigits = hex ? std::string(digits) : octalToHex(digits);
        return number;
    }
    std::size_t fractionDigits = 0;
    bool point = false;
    for (; at < text.size(); ++at) {
        if (isDigit(text[at])) {
            number.digits += text[at];
            fractionDigits += point ? 1 : 0;
        } else if (text[at] == '.' && !point) {
            point = true;
        } else {
            // A second point also stops here; the check for leftover characters then refuses
            // "1.2.3".
            break;
        }
    }
    // "5." and ".5" both pass, but a point or a sign alone does not.
    if (number.digits.empty()) {
        return std::nullopt;
    }
    long long exponent = 0;
    if (at < text.size() && (upper(text[at]) == 'E' || upper(text[at]) == 'D')) {
        ++at;
        bool negativeExponent = false;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
            negativeExponent = text[at] == '-';
            ++at;
        }
        if (at == text.size() || !isDigit(text[at])) {
            return std::nullopt;
        }
        for (; at < text.size() && isDigit(text[at]); ++at) {
            // The cap keeps the sum from overflowing while the loop still consumes every digit of
            // a long exponent.
            exponent = std::min(exponent * 10 + (text[at] - '0'), 1000000LL);  // far beyond any single
        }
        exponent = negativeExponent ? -exponent : exponent;
    }
    if (at != text.size()) {
        return std::nullopt;  // something after the number
    }
    // "1.25E3" has digits 125 and two of them after the point, so the exponent is 3 - 2 = 1,
    // giving 1250.
    number.exponent = exponent - static_cast<long long>(fractionDigits);
    return number;
}

// The decimal number rounded to an integer, half to even, or nothing when it is too large for a
// 16-bit integer.
std::optional<std::int16_t> roundToInteger(const TypedNumber& number)
{
    std::string digits = number.digits;
    // When all digits are zeros the search finds nothing and the minimum erases the whole string,
    // leaving magnitude 0 whatever the exponent.
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    long long magnitude = 0;
    if (!digits.empty()) {
        const long long length = static_cast<long long>(digits.size());
        // How many digits stand before the point: 1250 with exponent -2 has 2. It is zero or
        // negative for values below 1.
        const long long integerLength = length + number.exponent;
        // With no leading zeros, seven digits are at least 1000000. Leaving here also keeps the
        // loop below short when the exponent is huge.
        if (integerLength > 6) {
            return std::nullopt;
        }
        for (long long i = 0; i < integerLength; ++i) {
            magnitude = magnitude * 10 + (i < length ? digits[static_cast<std::size_t>(i)] - '0' : 0);
        }
        // A negative length means a value below 0.1, which rounds to 0 and has no digit at that
        // index.
        if (integerLength >= 0 && integerLength < length) {
            const char first = digits[static_cast<std::size_t>(integerLength)];
            const bool moreAfterFirst =
                digits.find_first_not_of('0', static_cast<std::size_t>(integerLength) + 1) != std::string::npos;
            // A tie goes up only from an odd magnitude: 2.5 gives 2, 3.5 gives 4, and 2.51 gives 3
            // because more follows the 5.
            if (first > '5' || (first == '5' && (moreAfterFirst || magnitude % 2 == 1))) {
                ++magnitude;
            }
        }
    }
    const long long value = number.negative ? -magnitude : magnitude;
    // The range is checked after rounding: 32767.5 becomes 32768 and is refused, while -32768.5
    // becomes -32768 and fits.
    if (value < -32768 || value > 32767) {
        return std::nullopt;
    }
    return static_cast<std::int16_t>(value);
}

// The value of a &H or &O number, exactly, when it holds few enough bits.
std::optional<long long> radixValue(const TypedNumber& number)
{
    std::string digits = number.hexDigits;
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    // Eight hexadecimal digits are 32 bits, so the conversion below cannot overflow a long long.
    if (digits.size() > 8) {
        return std::nullopt;
    }
    const long long magnitude = digits.empty() ? 0 : std::stoll(digits, nullptr, 16);
    // The bits are not read as two's complement: &HFFFF is 65535, too large for an integer answer,
    // while -&H8000 is -32768.
    return number.negative ? -magnitude : magnitude;
}

}  // namespace

// Gives nothing when text follows a closing quote or an unquoted answer holds a comma; an empty
// line gives an empty string.
std::optional<std::string> readTextAnswer(std::string_view line)
{
    std::size_t start = 0;
    while (start < line.size() && isBlankOrTab(line[start])) {
        ++start;
    }
    const std::string_view rest = line.substr(start);
    if (!rest.empty() && rest.front() == '"') {
        const std::size_t closing = rest.find('"', 1);
        if (closing == std::string_view::npos) {
            // Without a closing quote the rest of the line is the answer, trailing spaces and
            // commas included.
            return std::string(rest.substr(1));
        }
        if (rest.find_first_not_of(' ', closing + 1) != std::string_view::npos) {
            return std::nullopt;
        }
        return std::string(rest.substr(1, closing - 1));
    }
    // Only spaces are cut from the end, whereas tabs are skipped at the start too.
    const std::size_t end = rest.find_last_not_of(' ');
    const std::string_view text = end == std::string_view::npos ? std::string_view{} : rest.substr(0, end + 1);
    if (text.find(',') != std::string_view::npos) {
        return std::nullopt;
    }
    return std::string(text);
}

IntegerAnswer readIntegerAnswer(std::string_view line)
{
    const std::optional<TypedNumber> number = parseNumber(line);
    if (!number) {
        return IntegerAnswer{};
    }
    std::optional<std::int16_t> value;
    if (number->radix) {
        const std::optional<long long> exact = radixValue(*number);
        if (exact && *exact >= -32768 && *exact <= 32767) {
            value = static_cast<std::int16_t>(*exact);
        }
    } else {
        value = roundToInteger(*number);
    }
    if (!value) {
        return IntegerAnswer{NumberStatus::Overflow, 0};
    }
    return IntegerAnswer{NumberStatus::Accepted, *value};
}

SingleAnswer readSingleAnswer(std::string_view line)
{
    const std::optional<TypedNumber> number = parseNumber(line);
    if (!number) {
        return SingleAnswer{};
    }
    // The C library's conversion is correctly rounded, from decimal and from hexadecimal alike.
    std::string normalised = number->negative ? "-" : "";
    if (number->radix) {
        normalised += "0x" + number->hexDigits + "p0";
    } else {
        // Written without a decimal point, so the locale's point character does not matter to
        // strtof: 12.50 is passed as "1250e-2".
        normalised += number->digits + "e" + std::to_string(number->exponent);
    }
    float value = std::strtof(normalised.c_str(), nullptr);
    // strtof gives infinity for a value too large; one too small comes back as zero or nearly so,
    // and is accepted.
    if (std::isinf(value)) {
        return SingleAnswer{NumberStatus::Overflow, 0};
    }
    if (value == 0) {
        value = 0;  // no negative zero
    }
    return SingleAnswer{NumberStatus::Accepted, value};
}

}  // namespace qzm
