#include "console/dialogue.hpp"

namespace qzm {

void textFrom(OutputChannel& channel, int column, std::initializer_list<std::string_view> pieces)
{
    tabTo(channel, column);
    for (std::string_view piece : pieces) {
        printText(channel, piece);
    }
}

void lineFrom(OutputChannel& channel, int column, std::initializer_list<std::string_view> pieces)
{
    textFrom(channel, column, pieces);
    newLine(channel);
}

void textFrom(Console& console, int column, std::initializer_list<std::string_view> pieces)
{
    textFrom(console.screenOut, column, pieces);
}

void lineFrom(Console& console, int column, std::initializer_list<std::string_view> pieces)
{
    lineFrom(console.screenOut, column, pieces);
}

void emptyLine(Console& console)
{
    newLine(console.screenOut);
}

void lineOfItsOwn(Console& console, int column, std::initializer_list<std::string_view> pieces)
{
    lineFrom(console, column, pieces);
    console.transcript.questionBegins();
}

}  // namespace qzm
