// The yardstick for the bytes of qzm's first screen: the same title screen, cell for cell and colour
// for colour, drawn by a curses program. It waits for one key, as qzm does.
#define NCURSES_WIDECHAR 1
#include <clocale>
#include <initializer_list>

#include <curses.h>

namespace {

// Numbering starts at 1 because curses reserves pair 0 for the default colours.
enum Pair : short { YellowOnBlue = 1, WhiteOnBlue, YellowOnBlack, WhiteOnBlack };

// Takes rows and columns counted from 1, while curses counts from 0. The cursor stays behind the
// text, so later output can continue there.
void put(int row, int column, const char* text, Pair pair, attr_t extra = A_BOLD)
{
    attrset(COLOR_PAIR(pair) | extra);
    mvaddstr(row - 1, column - 1, text);
}

}  // namespace

int main()
{
    // The locale must be set before initscr, or the box characters would not be drawn as UTF-8.
    std::setlocale(LC_ALL, "C.UTF-8");
    initscr();
    // Raw mode delivers a key without Enter, and Ctrl-C as an ordinary key too.
    raw();
    noecho();
    curs_set(0);
    start_color();
    init_pair(YellowOnBlue, COLOR_YELLOW, COLOR_BLUE);
    init_pair(WhiteOnBlue, COLOR_WHITE, COLOR_BLUE);
    init_pair(YellowOnBlack, COLOR_YELLOW, COLOR_BLACK);
    init_pair(WhiteOnBlack, COLOR_WHITE, COLOR_BLACK);

    put(1, 21, "╔═══════════════════════════════════╗", YellowOnBlue);
    put(2, 21, "║                                   ║", YellowOnBlue);
    put(3, 21, "║  ", YellowOnBlue);
    // Continues from the cursor left by put: each word's first letter blinks in white, the rest is
    // steady yellow. The parts take 3 + 13 + 11 + 10 = 37 columns, the width of the box.
    for (const char* word : {"QUELLORANDEX ", "ZANTIVERSO ", "MOBRILK  ║"}) {
        attrset(COLOR_PAIR(WhiteOnBlue) | A_BOLD | A_BLINK);
        addnstr(word, 1);
        attrset(COLOR_PAIR(YellowOnBlue) | A_BOLD);
        addstr(word + 1);
    }
    put(4, 21, "║                                   ║", YellowOnBlue);
    put(5, 21, "╚═══════════════════════════════════╝", YellowOnBlue);
    put(8, 1, "                         Handicapping System Software", YellowOnBlack);
    put(10, 1, "                                 (Version 2.0)", YellowOnBlack);
    put(13, 1, "                        Programmed by ", YellowOnBlack);
    put(13, 39, "Dorian V. MASKEL", WhiteOnBlack);
    put(16, 1, "                          Based upon principles from", YellowOnBlack);
    put(17, 1, "                                   the book", YellowOnBlack);
    put(18, 1, "                          PROFITS FROM THE RAIL LINE", YellowOnBlack);
    put(19, 1, "                              by ", YellowOnBlack);
    // The text before it fills 33 columns, so the white part starts at 34.
    put(19, 34, "Harlan Q. Brindt", WhiteOnBlack);
    put(23, 18, "Press any key when you are ready to continue...", YellowOnBlack);
    refresh();
    getch();
    // Gives the terminal back its normal modes after the key.
    endwin();
    return 0;
}
