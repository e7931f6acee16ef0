// The bytes of whole sessions: a few sessions scripted key by key on the headless console (each
// answer typed, each pause waited out, each screen kept as the terminal would be shown it), then
// the same sequence of screens drawn on a pseudo-terminal by qzm's terminal backend and by a curses
// program, and the bytes of each counted.
//   qzm_session_bytes_bench QZM-REPLAY [CURSES-REPLAY]
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/figure.hpp"
#include "bench/pseudo_terminal.hpp"
#include "bench/screen_file.hpp"
#include "console/console.hpp"
#include "driver/dialogue_driver.hpp"
#include "testing/headless.hpp"
#include "testing/session.hpp"

namespace {

using namespace qzm;

// Keys given one at a time, each when the program waits for a key; every pause runs out first, as
// for a user who waits for the next question. Each screen presented is kept.
class ScriptedUser : public Backend {
public:
    void type(std::string_view text)
    {
        for (char character : text) {
            const char markup[3] = {character, character == '{' ? '{' : '\0', '\0'};
            keys_.push_back(parseKeys(markup));
        }
    }
    void answer(std::string_view text)
    {
        type(text);
        keys_.push_back(parseKeys("{Enter}"));
    }
    void key() { type("x"); }
    bool finished() const { return keys_.empty(); }

    void present(const Shown& shown) override
    {
        const Screen& screen = shown.screen;
        if (screens.empty() || !sameCells(screens.back(), screen) ||
            screens.back().cursorVisible != screen.cursorVisible || screens.back().cursorRow != screen.cursorRow ||
            screens.back().cursorColumn != screen.cursorColumn || screens.back().cursorShape != screen.cursorShape) {
            screens.push_back(screen);
        }
    }
    void collectArrivedKeys(std::deque<Key>&) override {}
    WaitOutcome waitForKeys(std::deque<Key>& queue, std::optional<Milliseconds> timeout) override
    {
        if (timeout) {
            return WaitOutcome::TimedOut;
        }
        if (keys_.empty()) {
            return WaitOutcome::InputEnded;
        }
        queue.insert(queue.end(), keys_.front().begin(), keys_.front().end());
        keys_.pop_front();
        return WaitOutcome::KeysArrived;
    }

    std::vector<Screen> screens;

private:
    std::deque<std::vector<Key>> keys_;
};

void startCard(ScriptedUser& user, std::string_view track, std::string_view date)
{
    user.key();
    user.answer(track);
    user.answer(date);
}

// A Big Win rated on two past races, with high early speed.
void bigWinner(ScriptedUser& user, std::string_view name)
{
    user.answer(name);
    for (const char* answer : {"y", "1", "1", "y", "y", "n"}) user.answer(answer);
    user.key();
    for (const char* answer : {"4", "46.0", "70.1", "2", "1.5", "y", "3", "45.4", "63.2", "1", "0", "n", "y"}) {
        user.answer(answer);
    }
    user.key();
}

// A horse not qualified on form.
void notQualified(ScriptedUser& user, std::string_view name)
{
    user.answer(name);
    for (const char* answer : {"y", "1", "1", "n", "n", "n", "n", "n", "n", "n"}) user.answer(answer);
    user.key();
}

void endRace(ScriptedUser& user, bool another)
{
    user.answer("n");  // no hard copy
    user.answer("n");  // no results file
    user.answer(another ? "y" : "n");
}

struct ScriptedSession {
    const char* name;
    void (*script)(ScriptedUser&);
};

const ScriptedSession sessions[] = {
    {"one race, two horses", [](ScriptedUser& user) {
         startCard(user, "Saratoga", "Aug. 1");
         user.answer("5");
         user.answer("4");
         bigWinner(user, "Sea Biscuit");
         user.answer("y");
         notQualified(user, "Ruffian");
         user.answer("n");
         endRace(user, false);
     }},
    {"two races", [](ScriptedUser& user) {
         startCard(user, "Saratoga", "Aug. 1");
         user.answer("5");
         user.answer("4");
         bigWinner(user, "Sea Biscuit");
         user.answer("n");
         endRace(user, true);
         user.answer("6");
         user.answer("3");
         notQualified(user, "Ruffian");
         user.answer("n");
         endRace(user, false);
     }},
    {"fifteen horses", [](ScriptedUser& user) {
         startCard(user, "Saratoga", "Aug. 1");
         user.answer("5");
         user.answer("4");
         for (int horse = 1; horse <= 15; ++horse) {
             notQualified(user, "Horse number " + std::to_string(horse));
             user.answer(horse < 15 ? "y" : "n");
         }
         endRace(user, false);
     }},
    {"long track, date and name", [](ScriptedUser& user) {
         startCard(user, "Saratoga Springs Race Course in the State of New York",
                   "Saturday the first of August in the afternoon");
         user.answer("12");
         user.answer("4");
         notQualified(user, "Sir Barton of the Long Island Stable and Farm");
         user.answer("n");
         endRace(user, false);
     }},
};

// The bytes a program sends on a pseudo-terminal of `rows` rows while it draws the screens of `file`
// and ends.
std::size_t bytesDrawing(const char* program, const char* term, const std::string& file, int rows = 25)
{
    bench::PseudoTerminal terminal(program, term, file.c_str(), rows);
    terminal.readUntilQuiet(bench::Milliseconds{300});
    terminal.type("x");
    terminal.peakKibibytes();
    return terminal.received.size();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: qzm_session_bytes_bench QZM-REPLAY [CURSES-REPLAY]\n");
        return 2;
    }
    for (const ScriptedSession& session : sessions) {
        ScriptedUser user;
        session.script(user);
        Console console(user);
        qzm::test::MemoryPrinter printer;
        console.printerDevice = &printer;
        try {
            runDialogue(console);
        } catch (const RunEnded& ended) {
            std::fprintf(stderr, "%s: the session ended early (%s)\n", session.name, ended.reason.c_str());
            return 1;
        }
        if (!user.finished()) {
            std::fprintf(stderr, "%s: keys were left over\n", session.name);
            return 1;
        }
        const char* folder = std::getenv("TMPDIR");
        std::string path = std::string(folder != nullptr && *folder != 0 ? folder : "/tmp") + "/qzm-screens-XXXXXX";
        const int descriptor = mkstemp(path.data());
        std::FILE* file = descriptor >= 0 ? fdopen(descriptor, "wb") : nullptr;
        if (file == nullptr) {
            bench::die("mkstemp");
        }
        for (const Screen& screen : user.screens) bench::writeScreen(file, screen);
        std::fclose(file);
        const std::size_t qzmBytes = bytesDrawing(argv[1], nullptr, path);
        const std::string figure = std::string("session bytes: ") + session.name;
        const std::string value = std::to_string(qzmBytes);
        if (argc == 3) {
            const std::size_t cursesBytes = bytesDrawing(argv[2], "xterm-256color", path);
            const double ratio = static_cast<double>(qzmBytes) / static_cast<double>(cursesBytes);
            bench::printFigure(figure, value,
                               "0.9x of curses at most: " + std::to_string(cursesBytes) + ", " +
                                   bench::measured(ratio, 3) + "x",
                               ratio <= 0.9);
        } else {
            bench::printFigure(figure, value, "0.9x of curses at most (no curses here)", std::nullopt);
        }
        // The windows most terminals open with: the rows they lack are not drawn, and cost nothing.
        for (const int rows : {24, 23}) {
            const std::size_t smaller = bytesDrawing(argv[1], nullptr, path, rows);
            bench::printFigure(figure + " in 80x" + std::to_string(rows), std::to_string(smaller),
                               "no more than in 80x25: " + value, smaller <= qzmBytes);
        }
        std::remove(path.c_str());
    }
    return 0;
}
