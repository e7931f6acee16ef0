#pragma once
// The frame encoder's property: whatever the screens, the terminal shows each one exactly once the
// encoder's bytes for it have arrived. Shared by the property test and the fuzz target.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "screen/screen.hpp"

namespace qzm::test {

// Frames of random changes drawn from `bytes` (now and then the enlarge request in between; the
// first byte says whether the terminal's LF keeps the column or may add a CR), each
// encoded and fed to a terminal model. Gives what was wrong with the first frame the model did not
// show exactly, or the first fault of the bytes; nothing when every frame was shown. rowsShown: the
// terminal's rows, the top ones of the screen (the model faults any byte that reaches past them).
std::optional<std::string> firstFrameNotShown(std::span<const std::uint8_t> bytes, int rowsShown = screenRows);

}  // namespace qzm::test
