#include "testing/encoder_property.hpp"

#include "terminal/frame_encoder.hpp"
#include "testing/screen_changes.hpp"
#include "testing/terminal_model.hpp"

namespace qzm::test {

std::optional<std::string> firstFrameNotShown(std::span<const std::uint8_t> bytes, int rowsShown)
{
    ByteStream changes(bytes);
    const bool lineFeedKeepsColumn = changes.below(2) == 0;  // the terminal's output processing
    Screen screen;
    ShownFrame shown(utf8ColourTerminal(), lineFeedKeepsColumn);
    shown.setRowsShown(rowsShown);
    TerminalModel terminal(lineFeedKeepsColumn, rowsShown);
    for (int frame = 1; !changes.empty(); ++frame) {
        if (changes.below(40) == 0) {
            terminal.feed(encodeEnlargeRequest(shown, "Enlarge", 24, 80));
        }
        for (int change = changes.below(4); change >= 0; --change) {
            changeScreen(screen, changes);
        }
        const std::string sent = encodeFrame(shown, screen);
        terminal.feed(sent);
        std::string wrong = terminal.fault() ? *terminal.fault() + "\n" : terminal.differencesFrom(screen);
        if (!wrong.empty()) {
            return "frame " + std::to_string(frame) + ":\n" + wrong;
        }
    }
    return std::nullopt;
}

}  // namespace qzm::test
