#include "console/screen_output.hpp"

namespace qzm {

void writeCharacter(ScreenOutput output, std::uint8_t character)
{
    if (output.screen.cursorColumn > screenColumns) {
        lineEnd(output);  // the deferred wrap
    }
    output.transcript.write(output.screen.cursorRow, output.screen.cursorColumn, character);
    writeCharacter(output.screen, character);
}

void writeText(ScreenOutput output, std::string_view text)
{
    // As writeCharacter for each byte, a row's run at a time.
    while (!text.empty()) {
        if (output.screen.cursorColumn > screenColumns) {
            lineEnd(output);  // the deferred wrap
        }
        const auto room = static_cast<std::size_t>(screenColumns - output.screen.cursorColumn + 1);
        const std::string_view run = text.substr(0, room);
        output.transcript.write(output.screen.cursorRow, output.screen.cursorColumn, run);
        writeText(output.screen, run);
        text.remove_prefix(run.size());
    }
}

void lineEnd(ScreenOutput output)
{
    output.transcript.lineEnd();
    lineEnd(output.screen);
}

void clearScreen(ScreenOutput output)
{
    output.transcript.cursorPlaced();
    clearScreen(output.screen);
}

void clearViewport(ScreenOutput output)
{
    output.transcript.cursorPlaced();
    clearViewport(output.screen);
}

void setViewport(ScreenOutput output, int top, int bottom)
{
    output.transcript.cursorPlaced();
    setViewport(output.screen, top, bottom);
}

void resetViewport(ScreenOutput output)
{
    output.transcript.cursorPlaced();
    resetViewport(output.screen);
}

void locate(ScreenOutput output, int row, int column)
{
    // Along the row of the open line it goes on; any other row begins a text of its own.
    if (output.transcript.openLine() == nullptr || row != output.screen.cursorRow) {
        output.transcript.cursorPlaced();
    }
    locate(output.screen, row, column);
}

}  // namespace qzm
