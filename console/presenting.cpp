#include "console/presenting.hpp"

namespace qzm {

void handLines(Console& console)
{
    if (std::vector<WrittenLine> lines = console.transcript.takeLines(); !lines.empty()) {
        console.backend.takeLines(lines);
    }
}

void present(Console& console)
{
    handLines(console);
    console.backend.present(Shown{console.screen, console.transcript.openLine()});
}

void finish(Console& console, Ending ending)
{
    handLines(console);
    console.backend.finish(Shown{console.screen, console.transcript.openLine()}, ending);
}

}  // namespace qzm
