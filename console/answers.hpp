#pragma once
// The rules by which a typed answer is read: pure functions of the answer line.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qzm {

// The text of a text answer, or nothing when the answer is refused.
[[nodiscard]] std::optional<std::string> readTextAnswer(std::string_view line);

enum class NumberStatus { Accepted, Refused, Overflow };

struct IntegerAnswer {
    NumberStatus status = NumberStatus::Refused;
    std::int16_t value = 0;
};
struct SingleAnswer {
    NumberStatus status = NumberStatus::Refused;
    float value = 0;
};

[[nodiscard]] IntegerAnswer readIntegerAnswer(std::string_view line);
[[nodiscard]] SingleAnswer readSingleAnswer(std::string_view line);

}  // namespace qzm
