#include "testing/screen_changes.hpp"

#include <array>

namespace qzm::test {

namespace {

// The typing colour and the blank one most often, then a few others, one of them blinking.
void pickColour(Screen& screen, ByteStream& bytes)
{
    static constexpr std::array<std::array<int, 2>, 8> colours = {{
        {14, 0}, {7, 0}, {14, 0}, {7, 0}, {15, 1}, {14, 1}, {31, 1}, {10, 4},
    }};
    const auto& colour = colours[static_cast<std::size_t>(bytes.below(8))];
    setColor(screen, colour[0], colour[1]);
}

// Blanks and letters most often, then the double lines and the bytes that show unlike themselves.
std::uint8_t pickCharacter(ByteStream& bytes)
{
    static constexpr std::array<std::uint8_t, 16> characters = {
        ' ', ' ', ' ', ' ', 'a', 'b', 'a', '.', '1', 205, 186, 0, 13, 127, 255, 'x',
    };
    return characters[static_cast<std::size_t>(bytes.below(16))];
}

void writeText(Screen& screen, ByteStream& bytes)
{
    const int length = 1 + bytes.below(100);
    for (int written = 0; written < length; ++written) {
        writeCharacter(screen, pickCharacter(bytes));
    }
}

}  // namespace

void changeScreen(Screen& screen, ByteStream& bytes)
{
    switch (bytes.below(12)) {
    case 0:
    case 1:
        locate(screen, 1 + bytes.below(screenRows), 1 + bytes.below(screenColumns));
        pickColour(screen, bytes);
        writeText(screen, bytes);
        break;
    case 2:  // text where the console's cursor is: it goes on past the end of the row and scrolls
        pickColour(screen, bytes);
        writeText(screen, bytes);
        break;
    case 3:
        for (int lines = 1 + bytes.below(30); lines > 0; --lines) {
            lineEnd(screen);
        }
        break;
    case 4: {
        const int top = 1 + bytes.below(screenRows);
        setViewport(screen, top, top + bytes.below(screenRows));
        break;
    }
    case 5: resetViewport(screen); break;
    case 6:
        pickColour(screen, bytes);
        clearViewport(screen);
        break;
    case 7:
        pickColour(screen, bytes);
        clearScreen(screen);
        break;
    case 8:
        pickColour(screen, bytes);
        for (int lines = 1 + bytes.below(screen.viewportBottom - screen.viewportTop + 2); lines > 0; --lines) {
            scrollViewportUp(screen);
        }
        break;
    case 9: {  // one row filled with a character to its end, the way a form's line or a bar is drawn
        locate(screen, 1 + bytes.below(screenRows), 1 + bytes.below(screenColumns));
        pickColour(screen, bytes);
        const std::uint8_t character = pickCharacter(bytes);
        while (screen.cursorColumn <= screenColumns) {
            writeCharacter(screen, character);
        }
        break;
    }
    case 10:
        screen.cursorVisible = bytes.below(4) != 0;
        screen.cursorShape = bytes.below(2) == 0 ? CursorShape::Underline : CursorShape::LowerHalf;
        break;
    default: locate(screen, 1 + bytes.below(screenRows), 1 + bytes.below(screenColumns)); break;
    }
}

}  // namespace qzm::test
