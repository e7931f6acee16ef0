#pragma once
// Saving the race report as a results file.
#include <string>
#include <string_view>

#include "card/race_card.hpp"
#include "report/file_error.hpp"

namespace qzm {

// Added to the typed name; nothing else of the name is checked or changed.
inline constexpr std::string_view resultsFileExtension = ".qzm";

// Writes the race report, lines ended by CR LF, to the file at `path`, replacing a file of that
// name. A failed save leaves no partial file and an earlier file untouched.
[[nodiscard]] FileError saveResultsFile(const std::string& path, const RaceCard& card);

}  // namespace qzm
