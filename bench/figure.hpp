#pragma once
// One line of bench/run: a figure, its aim and whether it meets the aim, in the same columns for every
// benchmark.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace qzm::bench {

// The text of a number with the given decimals and unit ("2.33 ms").
inline std::string measured(double value, int decimals, std::string_view unit = "")
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return unit.empty() ? std::string(text) : std::string(text) + " " + std::string(unit);
}

// meets: whether the figure meets its aim; none where the figure has no aim of its own.
inline void printFigure(std::string_view figure, std::string_view value, std::string_view aim,
                        std::optional<bool> meets)
{
    const std::string verdict = !meets ? "" : *meets ? "meets" : "misses";
    std::printf("%-42.*s %-13.*s %-38.*s %s\n", static_cast<int>(figure.size()), figure.data(),
                static_cast<int>(value.size()), value.data(), static_cast<int>(aim.size()), aim.data(),
                verdict.c_str());
}

}  // namespace qzm::bench
