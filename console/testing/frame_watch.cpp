#include "console/testing/frame_watch.hpp"

#include "console/testing/screen_text.hpp"

namespace qzm::test {

namespace {

constexpr int viewportTop = 5;
constexpr int viewportBottom = 19;

}  // namespace

std::optional<std::string> FrameWatch::look(const Screen& screen)
{
    if (!frameSeen_) {
        frameSeen_ = screen.viewportTop == viewportTop;
        frame_ = screen;
        return std::nullopt;
    }
    if (screen.viewportTop != viewportTop || screen.viewportBottom != viewportBottom) {
        return "the viewport is no longer rows 5 to 19";
    }
    if (screen.cursorRow < viewportTop || screen.cursorRow > viewportBottom) {
        return "the cursor left the viewport, at row " + std::to_string(screen.cursorRow);
    }
    for (int row = 1; row <= screenRows; ++row) {
        if (row >= viewportTop && row <= viewportBottom) {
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
