// Draws the screens of a file on the terminal through qzm's own terminal backend, one frame per
// screen, as qzm would; then waits for a key. What it sends is qzm's side of the session bytes.
//   qzm_replay_bench SCREENS
#include <cstdio>
#include <deque>

#include "bench/screen_file.hpp"
#include "terminal/terminal.hpp"

int main(int argc, char** argv)
{
    std::FILE* file = argc == 2 ? std::fopen(argv[1], "rb") : nullptr;
    if (file == nullptr) {
        std::fprintf(stderr, "usage: qzm_replay_bench SCREENS\n");
        return 2;
    }
    qzm::Terminal terminal(0, 1);
    qzm::Screen screen;
    while (qzm::bench::readScreen(file, screen)) {
        terminal.present({screen});
    }
    std::deque<qzm::Key> keys;
    static_cast<void>(terminal.waitForKeys(keys, std::nullopt));  // a key, or the input ended: either ends it
    return 0;
}
