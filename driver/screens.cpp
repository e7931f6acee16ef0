// The screens the driver draws whole: the title and credits, the frame that stays for the run, and the
// closing line.
#include "driver/screens.hpp"

#include <string>
#include <string_view>

#include "console/dialogue.hpp"
#include "console/keyboard.hpp"

namespace qzm {
namespace {

namespace box {
constexpr char shade = '\xB0';
constexpr char vertical = '\xBA';
constexpr char downLeft = '\xBB';
constexpr char upLeft = '\xBC';
constexpr char upRight = '\xC8';
constexpr char downRight = '\xC9';
constexpr char horizontal = '\xCD';
}  // namespace box

std::string repeated(char character, int count) { return std::string(static_cast<std::size_t>(count), character); }

void textAt(Console& console, int row, int column, std::string_view text, int foreground, int background)
{
    setColor(console.screen, foreground, background);
    locate(console, row, column);
    printText(console.screenOut, text);
}

// Writes `words` at the cursor with the first letter of every word in `initialForeground`.
void writeWithInitials(Console& console, std::string_view words, int foreground, int initialForeground, int background)
{
    bool wordStart = true;
    for (char character : words) {
        const bool initial = wordStart && character != ' ';
        setColor(console.screen, initial ? initialForeground : foreground, background);
        writeCharacter(console, static_cast<std::uint8_t>(character));
        wordStart = character == ' ';
    }
}

constexpr int yellow = 14, brightWhite = 15, blinkingWhite = 31, lightCyan = 11;
constexpr int black = 0, blue = 1;

}  // namespace

void showTitleScreen(Console& console)
{
    clearScreen(console);
    const std::string edge = repeated(box::horizontal, 35);
    textAt(console, 1, 21, box::downRight + edge + box::downLeft, yellow, blue);
    for (int row : {2, 4}) {
        textAt(console, row, 21, box::vertical + repeated(' ', 35) + box::vertical, yellow, blue);
    }
    textAt(console, 3, 21, std::string(1, box::vertical), yellow, blue);
    writeWithInitials(console, "  QUELLORANDEX ZANTIVERSO MOBRILK  ", yellow, blinkingWhite, blue);
    textAt(console, 3, 57, std::string(1, box::vertical), yellow, blue);
    textAt(console, 5, 21, box::upRight + edge + box::upLeft, yellow, blue);

    textAt(console, 8, 1, "                         Handicapping System Software", yellow, black);
    textAt(console, 10, 1, "                                 (Version 2.0)", yellow, black);
    textAt(console, 13, 1, "                        Programmed by ", yellow, black);
    textAt(console, 13, 39, "Dorian V. MASKEL", brightWhite, black);
    textAt(console, 16, 1, "                          Based upon principles from", yellow, black);
    textAt(console, 17, 1, "                                   the book", yellow, black);
    textAt(console, 18, 1, "                          PROFITS FROM THE RAIL LINE", yellow, black);
    textAt(console, 19, 1, "                              by ", yellow, black);
    textAt(console, 19, 34, "Harlan Q. Brindt", brightWhite, black);
    textAt(console, 23, keyWaitColumn, keyWaitPrompt, yellow, black);
    waitForKey(console, QuestionId::TitleKey);
}

void drawScreenFrame(Console& console)
{
    setColor(console.screen, lightCyan, black);
    clearScreen(console);
    const std::string top = box::downRight + repeated(box::horizontal, 78) + box::downLeft;
    const std::string bottom = box::upRight + repeated(box::horizontal, 78) + box::upLeft;
    for (int row : {1, 21}) textAt(console, row, 1, top, lightCyan, black);
    for (int row : {3, 23}) textAt(console, row, 1, bottom, lightCyan, black);

    textAt(console, 2, 1, box::vertical + repeated(box::shade, 21), lightCyan, black);
    writeWithInitials(console, "  Quellorandex Zantiverso Mobrilk  ", yellow, brightWhite, black);
    textAt(console, 2, 58, repeated(box::shade, 22) + box::vertical, lightCyan, black);
    textAt(console, 22, 1,
           box::vertical + repeated(box::shade, 32) + "  Version 2.0  " + repeated(box::shade, 31) + box::vertical,
           lightCyan, black);

    setViewport(console, dialogueViewportTop, dialogueViewportBottom);
    setColor(console.screen, yellow, black);
    clearViewport(console);
}

void showClosingScreen(Console& console)
{
    resetViewport(console);
    clearScreen(console);
    for (int i = 0; i < 3; ++i) emptyLine(console);
    lineFrom(console, 10, {"Thanks for using the Quellorandex Zantiverso Mobrilk (Q.Z.M.)"});
    for (int i = 0; i < 3; ++i) emptyLine(console);
}

}  // namespace qzm
