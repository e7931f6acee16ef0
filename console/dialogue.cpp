#include "console/dialogue.hpp"

#include "console/questions.hpp"

namespace qzm {

void textFrom(Console& console, int column, std::initializer_list<std::string_view> pieces)
{
    tabTo(console.screenOut, column);
    for (std::string_view piece : pieces) {
        printText(console.screenOut, piece);
    }
}

void lineFrom(Console& console, int column, std::initializer_list<std::string_view> pieces)
{
    textFrom(console, column, pieces);
    newLine(console.screenOut);
}

void emptyLine(Console& console)
{
    newLine(console.screenOut);
}

void keyWait(Console& console)
{
    lineFrom(console, 18, {"Press any key when you are ready to continue..."});
    waitForKey(console);
}

}  // namespace qzm
