#include "pp/times.hpp"

#include <cstdlib>

namespace qzm::pp {

std::string fifthsText(std::int32_t hundredths)
{
    constexpr std::int32_t hundredthsPerFifth = 20;
    const std::int32_t fifths = (std::abs(hundredths) + hundredthsPerFifth / 2) / hundredthsPerFifth;
    const std::string sign = hundredths < 0 && fifths != 0 ? "-" : "";
    return sign + std::to_string(fifths / 5) + "." + std::to_string(fifths % 5);
}

std::string secondsText(std::int32_t hundredths)
{
    const std::string sign = hundredths < 0 ? "-" : "";
    const std::int32_t magnitude = std::abs(hundredths);
    const std::int32_t part = magnitude % 100;
    return sign + std::to_string(magnitude / 100) + (part < 10 ? ".0" : ".") + std::to_string(part);
}

std::string hundredthsText(std::int32_t hundredths)
{
    const std::string sign = hundredths < 0 ? "-" : "";
    const std::int32_t magnitude = std::abs(hundredths);
    std::string text = sign + std::to_string(magnitude / 100);
    const std::int32_t part = magnitude % 100;
    if (part != 0) {
        text += part % 10 == 0 ? "." + std::to_string(part / 10) : (part < 10 ? ".0" : ".") + std::to_string(part);
    }
    return text;
}

}  // namespace qzm::pp
