#include "console/presenting.hpp"

namespace qzm {

Shown toBeShown(Console& console)
{
    return Shown{console.screen, console.transcript.takeLines(), console.transcript.openLine()};
}

void present(Console& console)
{
    console.backend.present(toBeShown(console));
}

}  // namespace qzm
