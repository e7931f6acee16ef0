#pragma once
// The headless backend: keys scripted by a test, a fake clock, and nothing shown. Keys are given in a
// small markup: plain characters stand for themselves (UTF-8, turned into code page 437), and
// {Name} for a special key: {Enter} {Esc} {Tab} {Bksp} {CtrlC} {Left} {Right} {Up} {Down} {Home}
// {End} {Ins} {Del} {CtrlLeft} {CtrlRight} {CtrlEnd} {PgUp} {PgDn} {F1}..{F12}, and {Break}: Ctrl+C
// that came ahead of keys typed before it; "{{" is a brace.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "screen/backend.hpp"

namespace qzm {

std::vector<Key> parseKeys(std::string_view markup);
// The markup of one key, which parseKeys reads back as that key.
std::string keyMarkup(Key key);

class HeadlessBackend : public Backend {
public:
    // Keys already waiting when the program starts (type-ahead).
    void typeAhead(std::string_view markup);
    // Keys the user types, all at once, when the program next waits for a key.
    void type(std::string_view markup);
    // An answer (plain text, no markup) and its Enter, typed when the program next waits.
    void answer(std::string_view text);
    // The user types nothing until the next wait with a timeout (a pause) has run out.
    void idle();
    // Runs `check` on the screen when the program next waits for a key, before the keys that follow.
    void whenWaiting(std::function<void(const Screen&)> check);

    Milliseconds now() const { return now_; }
    bool scriptFinished() const { return script_.empty(); }
    // The steps of the script (key groups, idle pauses, checks) that no wait has reached.
    int unrunSteps() const { return static_cast<int>(script_.size()); }
    // Forgets what is left of the script, for a run that ends before the keys do on purpose.
    void dropScript() { script_.clear(); }
    int presentCount() const { return presents_; }
    // The texts of the transcript's lines handed, in the order handed.
    const std::vector<std::string>& linesHanded() const { return linesHanded_; }
    // Whether the lines handed are kept for linesHanded(): a benchmark of the dialogue alone keeps none.
    bool keepsLinesHanded = true;

    void present(const Shown& shown) override;
    void takeLines(const std::vector<WrittenLine>& lines) override;
    void collectArrivedKeys(std::deque<Key>& queue) override;
    [[nodiscard]] WaitOutcome waitForKeys(std::deque<Key>& queue, std::optional<Milliseconds> timeout) override;

private:
    struct Step {
        enum class Kind { Keys, Idle, Check } kind;
        std::vector<Key> keys;
        std::function<void(const Screen&)> check;
    };
    std::vector<Key> typedAhead_;
    std::deque<Step> script_;
    Milliseconds now_{0};
    int presents_ = 0;
    std::vector<std::string> linesHanded_;
    const Screen* lastScreen_ = nullptr;
};

}  // namespace qzm
