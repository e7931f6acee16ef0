#include "console/failure.hpp"

#include <string>

#include "console/keyboard.hpp"

namespace qzm {

void endRunAfterFailure(Console& console, DeviceError error)
{
    Screen& screen = console.screen;
    screen.cursorVisible = false;
    if (screen.cursorColumn != 1) {
        lineEnd(screen);
    }
    const std::string message(deviceErrorMessage(error));
    for (std::string_view text : {std::string_view(message), std::string_view("\n\nHit any key to return to system")}) {
        for (char c : text) {
            if (c == '\n') {
                lineEnd(screen);
            } else {
                writeCharacter(screen, static_cast<std::uint8_t>(c));
            }
        }
    }
    // Keys typed before the message was seen do not answer it. (No delay before this: the keys that
    // arrive while the message is being read are the user's answer.)
    discardTypedAhead(console);
    try {
        takeKey(console);
    } catch (const RunEnded&) {
        // no key can come: the run ends all the same
    }
    lineEnd(screen);
    throw RunEnded{1, message};
}

}  // namespace qzm
