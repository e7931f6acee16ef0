#pragma once
// The reader of a past-performance data file of the single-file layout into the card's model. A line
// that is not of the layout is refused, whole file with it, naming its line and field.
#include <optional>
#include <string>
#include <string_view>

#include "pp/model.hpp"

namespace qzm::pp {

struct ReadError {
    int line = 0;   // from 1; 0 where the file as a whole is refused
    int field = 0;  // from 1; 0 where the line as a whole is refused
    std::string problem;

    // One line for standard error, after the file's name: "line 3, field 316 (distance in yards of
    // paceline 1): "6f" is not a number".
    std::string text() const;
};

// The card of a file's text; on a refusal the card is left empty.
[[nodiscard]] std::optional<ReadError> readCard(std::string_view text, Card& card);

// The same for the file at `path`, read whole.
[[nodiscard]] std::optional<ReadError> readCardFile(const std::string& path, Card& card);

}  // namespace qzm::pp
