#include "console/presenting.hpp"

namespace qzm {

void handLines(Console& console)
{
    if (const std::vector<WrittenLine>& lines = console.transcript.finishedLines(); !lines.empty()) {
        console.backend.takeLines(lines);
        console.transcript.forgetFinishedLines();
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
