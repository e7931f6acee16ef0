#include "testing/frame_watch.hpp"

#include "testing/screen_text.hpp"
#include "testing/session.hpp"

namespace qzm::test {

std::optional<std::string> FrameWatch::look(const Screen& screen)
{
    if (!frameSeen_) {
        frameSeen_ = screen.viewportTop == dialogueViewportTop;
        frame_ = screen;
        return std::nullopt;
    }
    if (screen.viewportTop != dialogueViewportTop || screen.viewportBottom != dialogueViewportBottom) {
        return "the viewport is no longer rows 5 to 19";
    }
    if (screen.cursorRow < dialogueViewportTop || screen.cursorRow > dialogueViewportBottom) {
        return "the cursor left the viewport, at row " + std::to_string(screen.cursorRow);
    }
    for (int row = 1; row <= screenRows; ++row) {
        if (row >= dialogueViewportTop && row <= dialogueViewportBottom) {
            continue;
        }
        for (int column = 1; column <= screenColumns; ++column) {
            if (!(screen.at(row, column) == frame_.at(row, column))) {
                return "row " + std::to_string(row) + " of the frame changed: " + rowText(screen, row);
            }
        }
    }
    return std::nullopt;
}

}  // namespace qzm::test
