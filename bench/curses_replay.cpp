// The yardstick for the bytes of whole sessions: the screens of a file drawn by a curses program,
// one refresh per screen, the cheapest way curses offers here: the typing colour as colour pair 0,
// bright colours as colours 8-15, blanks in the typing colour where their background allows, and the
// viewport scrolled with the scroll region where its rows moved up. Then it waits for a key.
//   qzm_curses_replay_bench SCREENS
#define NCURSES_WIDECHAR 1
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <map>
#include <utility>
#include <vector>

#include <curses.h>

#include "bench/screen_file.hpp"
#include "screen/cp437.hpp"

namespace {

using qzm::Cell;
using qzm::Screen;

// The bright colours as colours 8-15 (the terminal has 256), not as bold: one attribute fewer to set.
short cursesColour(int pcColour)
{
    static constexpr short ofPc[8] = {COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN,
                                      COLOR_RED, COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
    return static_cast<short>(ofPc[pcColour & 7] + (pcColour >= 8 ? 8 : 0));
}

class Attributes {
public:
    Attributes(int typingForeground, int typingBackground)
        : typingForeground_(typingForeground % 16), typingBackground_(typingBackground)
    {
        assume_default_colors(cursesColour(typingForeground_), cursesColour(typingBackground_));
    }

    attr_t of(const Cell& cell)
    {
        const bool blank = qzm::showsBlank(cell.character);
        // A blank shows only its background: give it the typing colour's attributes where it can.
        const int foreground = blank ? (cell.background == typingBackground_ ? typingForeground_ : 7) : cell.foreground;
        return COLOR_PAIR(pair(foreground, cell.background)) | (!blank && cell.blink ? A_BLINK : 0);
    }

private:
    short pair(int foreground, int background)
    {
        if (foreground == typingForeground_ && background == typingBackground_) {
            return 0;
        }
        const auto key = std::make_pair(foreground, background);
        auto found = pairs_.find(key);
        if (found == pairs_.end()) {
            const auto number = static_cast<short>(pairs_.size() + 1);
            init_pair(number, cursesColour(foreground), cursesColour(background));
            found = pairs_.emplace(key, number).first;
        }
        return found->second;
    }

    int typingForeground_;
    int typingBackground_;
    std::map<std::pair<int, int>, short> pairs_;
};

// The colour most screens type in.
std::pair<int, int> typingColour(const std::vector<Screen>& screens)
{
    std::map<std::pair<int, int>, int> counts;
    for (const Screen& screen : screens) {
        if (screen.cursorVisible) {
            ++counts[{screen.pen.foreground + (screen.pen.blink ? 16 : 0), screen.pen.background}];
        }
    }
    std::pair<int, int> most{7, 0};
    int mostCount = 0;
    for (const auto& [colour, count] : counts) {
        if (count > mostCount) {
            most = colour;
            mostCount = count;
        }
    }
    return most;
}

}  // namespace

int main(int argc, char** argv)
{
    std::FILE* file = argc == 2 ? std::fopen(argv[1], "rb") : nullptr;
    if (file == nullptr) {
        std::fprintf(stderr, "usage: qzm_curses_replay_bench SCREENS\n");
        return 2;
    }
    std::vector<Screen> screens;
    for (Screen screen; qzm::bench::readScreen(file, screen);) screens.push_back(screen);

    std::setlocale(LC_ALL, "C.UTF-8");
    initscr();
    raw();
    noecho();
    start_color();
    const auto [typingForeground, typingBackground] = typingColour(screens);
    Attributes attributes(typingForeground, typingBackground);
    const Screen* before = nullptr;
    for (const Screen& screen : screens) {
        if (before != nullptr) {
            if (const int lines =
                    qzm::bench::linesScrolled(*before, screen, screen.viewportTop, screen.viewportBottom)) {
                setscrreg(screen.viewportTop - 1, screen.viewportBottom - 1);
                scrollok(stdscr, TRUE);
                scrl(lines);
                scrollok(stdscr, FALSE);
            }
        }
        for (int row = 1; row <= qzm::screenRows; ++row) {
            for (int column = 1; column <= qzm::screenColumns; ++column) {
                const Cell& cell = screen.at(row, column);
                const wchar_t character[2] = {static_cast<wchar_t>(qzm::cp437ToUnicode(cell.character)), 0};
                cchar_t shown{};
                const attr_t attribute = attributes.of(cell);
                setcchar(&shown, character, attribute & ~A_COLOR, static_cast<short>(PAIR_NUMBER(attribute)), nullptr);
                mvadd_wch(row - 1, column - 1, &shown);
            }
        }
        curs_set(screen.cursorVisible ? 1 : 0);
        move(screen.cursorRow - 1, std::min(screen.cursorColumn, qzm::screenColumns) - 1);
        refresh();
        before = &screen;
    }
    getch();
    endwin();
    return 0;
}
