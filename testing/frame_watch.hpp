#pragma once
// The frame of the dialogue, watched wait by wait: once the viewport is rows 5 to 19, the rows
// outside it stay as they were drawn, the viewport stays, and the cursor stays inside it.
#include <optional>
#include <string>

#include "screen/screen.hpp"

namespace qzm::test {

class FrameWatch {
public:
    // The first screen with the viewport of the dialogue is the frame; every later one is held to it.
    // Gives what is wrong with `screen`, or nothing.
    std::optional<std::string> look(const Screen& screen);
    bool frameSeen() const { return frameSeen_; }

private:
    bool frameSeen_ = false;
    Screen frame_;
};

}  // namespace qzm::test
