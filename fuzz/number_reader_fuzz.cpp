// The number reader on any line: it never fails, integer and single readings agree, and blanks and
// tabs anywhere change nothing.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/answers.hpp"
#include "fuzz/fuzz_check.hpp"

namespace {

using namespace qzm;

std::string withoutBlanks(std::string_view line)
{
    std::string squeezed;
    for (char c : line) {
        if (c != ' ' && c != '\t') {
            squeezed += c;
        }
    }
    return squeezed;
}

// The same line with a blank or a tab after every character that the input's own bytes pick.
std::string withBlanksBetween(std::string_view line)
{
    std::string spread;
    for (char c : line) {
        spread += c;
        if ((static_cast<unsigned char>(c) & 3) == 1) {
            spread += (c & 4) ? '\t' : ' ';
        }
    }
    return spread;
}

bool sameInteger(const IntegerAnswer& a, const IntegerAnswer& b) { return a.status == b.status && a.value == b.value; }

bool sameSingle(const SingleAnswer& a, const SingleAnswer& b)
{
    return a.status == b.status && (a.value == b.value || (std::isnan(a.value) && std::isnan(b.value)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const IntegerAnswer integer = readIntegerAnswer(line);
    const SingleAnswer single = readSingleAnswer(line);

    // Both read one grammar; only the range differs.
    QZM_FUZZ_REQUIRE((integer.status == NumberStatus::Refused) == (single.status == NumberStatus::Refused), line);
    if (single.status == NumberStatus::Accepted) {
        QZM_FUZZ_REQUIRE(std::isfinite(single.value), line);
        QZM_FUZZ_REQUIRE(single.value != 0 || !std::signbit(single.value), line);  // no negative zero
        // A number within the 16-bit range as a single is within it as an integer too.
        if (single.value >= -32768.0f && single.value <= 32767.0f) {
            QZM_FUZZ_REQUIRE(integer.status == NumberStatus::Accepted, line);
        }
    }
    if (integer.status == NumberStatus::Accepted) {
        // The integer is the number rounded: it lies within half a unit (and the single's own
        // rounding error) of the single.
        QZM_FUZZ_REQUIRE(single.status == NumberStatus::Accepted, line);
        QZM_FUZZ_REQUIRE(std::fabs(static_cast<double>(single.value) - integer.value) <= 0.5 + 1.0 / 256, line);
    } else {
        QZM_FUZZ_REQUIRE(integer.value == 0, line);
    }

    for (const std::string& variant : {withoutBlanks(line), withBlanksBetween(line)}) {
        QZM_FUZZ_REQUIRE(sameInteger(readIntegerAnswer(variant), integer), line);
        QZM_FUZZ_REQUIRE(sameSingle(readSingleAnswer(variant), single), line);
    }
    return 0;
}
