#include "tests/sessions/random_user.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "console/answers.hpp"
#include "console/line_editor.hpp"
#include "console/questions.hpp"
#include "screen/charset.hpp"
#include "screen/cp437.hpp"
#include "testing/screen_text.hpp"
#include "testing/session.hpp"

namespace qzm::sessions {

namespace {

constexpr int viewportTop = dialogueViewportTop;
constexpr int viewportBottom = dialogueViewportBottom;

// The bytes of a row up to (not including) a column.
std::string rowBytes(const Screen& screen, int row, int endColumn = screenColumns + 1)
{
    return test::rowBytes(screen, row).substr(0, static_cast<std::size_t>(std::min(endColumn, screenColumns + 1) - 1));
}

// The viewport as lines of text, trailing blanks removed.
std::string viewportText(const Screen& screen)
{
    std::string text;
    for (int row = viewportTop; row <= viewportBottom; ++row) {
        std::string line = rowBytes(screen, row);
        line.erase(line.find_last_not_of(' ') + 1);
        text += line + '\n';
    }
    return text;
}

// The integer shown after the last `phrase` of the text and the first `marker` after it, across
// line ends: "Early Speed Points for", the name, " =", then the points.
std::optional<int> numberShownAfter(const std::string& text, std::string_view phrase, std::string_view marker)
{
    const std::size_t at = text.rfind(phrase);
    if (at == std::string::npos) return std::nullopt;
    std::size_t from = text.find(marker, at + phrase.size());
    if (from == std::string::npos) return std::nullopt;
    from = text.find_first_not_of(" \n", from + marker.size());
    if (from == std::string::npos) return std::nullopt;
    const bool negative = text[from] == '-';
    std::size_t digitsEnd = from + (negative ? 1 : 0);
    int value = 0;
    while (digitsEnd < text.size() && text[digitsEnd] >= '0' && text[digitsEnd] <= '9' && value < 100000) {
        value = value * 10 + (text[digitsEnd++] - '0');
    }
    if (digitsEnd == from + (negative ? 1 : 0) || digitsEnd == text.size() ||
        (text[digitsEnd] != ' ' && text[digitsEnd] != '\n')) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

// Markup for the headless backend that types these code page 437 bytes.
std::string keysFor(std::string_view bytes)
{
    std::string markup;
    for (char byte : bytes) {
        if (byte == '{') {
            markup += "{{";
        } else {
            markup += cp437ToUtf8(std::string_view(&byte, 1));
        }
    }
    return markup;
}

std::string fifths(int seconds, int fifth) { return std::to_string(seconds) + "." + std::to_string(fifth); }

bool saysYes(const std::string& line, char letter)
{
    const std::optional<std::string> text = readTextAnswer(line);
    return text && yesNoAnswer(*text, letter) == YesNoAnswer::Yes;
}

}  // namespace

RandomUser::RandomUser(HeadlessBackend& keys, std::uint32_t seed)
    : keys_(keys), random_(seed), questionBudget_(0), breakAtQuestion_(-1)
{
    questionBudget_ = chance(0.2) ? uniform(5, 60) : uniform(60, 700);
    if (chance(0.1)) {
        breakAtQuestion_ = uniform(0, questionBudget_);
    }
}

void RandomUser::begin()
{
    keys_.whenWaiting([this](const Screen& screen) { look(screen); });
}

void RandomUser::send(const std::string& markup)
{
    keys_.type(markup);
    keys_.whenWaiting([this](const Screen& screen) { look(screen); });
}

void RandomUser::problem(std::string what)
{
    if (problems_.size() < 20) {
        problems_.push_back(std::move(what) + " (after " + std::to_string(questionsAnswered_) + " answers)");
    }
}

void RandomUser::look(const Screen& screen)
{
    checkFrame(screen);
    observe(screen);
    if (ctrlCKept_) {
        checkKeptCtrlC(screen);
    }
    if (broken_) {
        checkBreak(screen);
        return;
    }
    if (declinedAnotherRace_ || questionsAnswered_ >= questionBudget_) {
        return;  // no more keys: the run ends when they end
    }
    if (screen.cursorVisible) {
        answer(screen);
    } else {
        atKeyWaitOrPause(screen);
    }
}

// Once the frame is drawn, nothing may change it until the closing screen: all the dialogue stays in
// the viewport of rows 5 to 19.
void RandomUser::checkFrame(const Screen& screen)
{
    const bool seenBefore = frame_.frameSeen();
    if (std::optional<std::string> wrong = frame_.look(screen)) {
        problem(*wrong);
    }
    if (!seenBefore && frame_.frameSeen() &&
        rowBytes(screen, 2).find("  Quellorandex Zantiverso Mobrilk  ") == std::string::npos) {
        problem("no frame around the first question");
    }
}

// What the screens tell about the horse being rated.
void RandomUser::observe(const Screen& screen)
{
    if (!frame_.frameSeen() || race_.horses.empty()) return;
    HorseSeen& horse = race_.horses.back();
    const std::string text = viewportText(screen);
    const auto shows = [&](std::string_view line) { return text.find(line) != std::string::npos; };
    horseLimitSeen_ = horseLimitSeen_ || shows("No more than 15 horses can be rated in one race.");
    passLimitSeen_ = passLimitSeen_ || shows("No more than 15 races can be rated for one horse.");
    if (!horse.passes.empty()) {
        if (std::optional<int> points = numberShownAfter(text, "Ability Points for", " for that race =")) {
            horse.passes.back() = *points;
            if (*points < 0 || *points > 26) problem("ability points shown out of range: " + std::to_string(*points));
        }
    }
    if (std::optional<int> points = numberShownAfter(text, "Early Speed Points for", " =")) {
        horse.earlySpeedPoints = *points;
        if (*points != 0 && *points != 2 && *points != 3 && *points != 4 && *points != 6) {
            problem("early speed points shown out of range: " + std::to_string(*points));
        }
    }
    if (std::optional<int> points = numberShownAfter(text, "Form Points for", " =")) {
        horse.formPoints = *points;
        if (*points != 2 && *points != 4) problem("form points shown out of range: " + std::to_string(*points));
    }
    for (std::string_view ending : {"just isn't qualified on form", "its trainer is trying to dump it",
                                    "is a 'Declining Horse', headed downhill"}) {
        if (text.find(ending) != std::string::npos) horse.notQualified = true;
    }
}

// A key now and then, which ends a key wait or a pause (and then waits for the next answer);
// otherwise the user lets a pause run out, and presses a key when nothing else happens. A Ctrl+C is
// one of those keys: a key wait takes it, while a pause keeps it, as any key, for the next answer,
// which it breaks (now and then, not to end too many sessions early; and not behind keys sent at an
// earlier pause, which that answer would take first).
void RandomUser::atKeyWaitOrPause(const Screen& screen)
{
    if (chance(0.15)) {
        const bool pause = !showsKeyWait(screen);
        if (pause && !pendingKeys_ && chance(0.05)) {
            ctrlCKept_ = true;
            send(pick<std::string>({"{CtrlC}", "{Break}"}));
            return;
        }
        std::vector<std::string> keys = {" ", "y", "n", "x", "7", "{Esc}", "{F1}", "{Left}", "é"};
        if (!pause) {
            keys.insert(keys.end(), {"{CtrlC}", "{Break}"});
        }
        pendingKeys_ = true;
        send(pick(keys));
        return;
    }
    keys_.idle();
    const long long idleAt = keys_.now().count();
    keys_.whenWaiting([this, idleAt](const Screen& screen) { lookAfterIdle(screen, idleAt); });
}

// A key wait shows its prompt on the cursor's row or, ended by its line end, on the row above; a
// pause comes after lines of its own.
bool RandomUser::showsKeyWait(const Screen& screen) const
{
    for (int row = std::max(screen.cursorRow - 1, 1); row <= screen.cursorRow; ++row) {
        const std::string text = rowBytes(screen, row);
        if (text.find("Press any key when you are ready to continue...") != std::string::npos ||
            text.rfind("Hit any key to return to system", 0) == 0) {
            return true;
        }
    }
    return false;
}

// After a Ctrl+C that ended a pause: the next answer broke at once, "*Break*" right after its prompt;
// or a key wait came first and took it, and the answer after it is asked as usual. Another pause
// (the results table has two) keeps it still.
void RandomUser::checkKeptCtrlC(const Screen& screen)
{
    if (rowBytes(screen, screen.cursorRow).rfind("Hit any key to return to system", 0) == 0) {
        ctrlCKept_ = false;
        broken_ = true;
        typedBeforeBreak_ = "? ";
    } else if (screen.cursorVisible) {
        // A key wait took it: one still shown, or the one that ends every horse, before this question.
        ctrlCKept_ = false;
        if (viewportText(screen).find("Press any key when you are ready to continue...") == std::string::npos &&
            askedOn(screen) != Asked::AnotherHorse) {
            problem("a Ctrl+C that ended a pause did not break the answer after it");
        }
    }
}

// An idle step that a key wait skips leaves the clock as it was: the dialogue is still waiting for
// its key.
void RandomUser::lookAfterIdle(const Screen& screen, long long idleAt)
{
    if (keys_.now().count() != idleAt) {
        look(screen);  // a pause ran out: this is the next wait
        return;
    }
    send(pick<std::string>({" ", " ", "{Enter}", "q", "{CtrlC}", "{Break}", "{Down}", "{F12}"}));
}

// After the Ctrl+C at an answer: the answer as typed, "*Break*" after it, and the last key wait. A
// Ctrl+C left over from a key wait would have broken the answer before its keys.
void RandomUser::checkBreak(const Screen& screen)
{
    std::string above;
    for (int row = viewportTop; row < screen.cursorRow; ++row) above += rowBytes(screen, row);
    if (above.find(typedBeforeBreak_ + "*Break*") == std::string::npos ||
        rowBytes(screen, screen.cursorRow).rfind("Hit any key to return to system", 0) != 0) {
        problem("no break after the answer typed: " + typedBeforeBreak_);
    }
}

RandomUser::Asked RandomUser::askedOn(const Screen& screen) const
{
    static const std::vector<std::pair<std::string_view, Asked>> prompts = {
        {"Track where today's race is being run? ", Asked::Track},
        {"Today's date? ", Asked::Date},
        {"Race number being handicapped? ", Asked::RaceNumber},
        {"Length of the race being Handicapped? ", Asked::TodayDistance},
        {"Name of Horse? ", Asked::HorseName},
        {"(1) dirt or (2) turf? ", Asked::Surface},
        {"Length of race for which Ability Speed is being computed? ", Asked::PastDistance},
        {"Time after 4 furlongs (in seconds and fifths)? ", Asked::FourFurlongTime},
        {"(in seconds and fifths)? ", Asked::SecondTime},
        {"Lengths behind leader ", Asked::Lengths},
        {"rate another race for this horse (y/n)? ", Asked::AnotherPass},
        {"rate another horse in today's race (y/n)? ", Asked::AnotherHorse},
        {"print a hard copy of these results (y/n)? ", Asked::HardCopy},
        {"save a file with these results (y/n)? ", Asked::SaveFile},
        {"What file name do you want to use (max. 8 characters)? ", Asked::FileName},
        {"handicap another race on today's card (y/n)? ", Asked::AnotherRace},
        {"(y/n)? ", Asked::FormOrSpeed},
    };
    // The prompt stands on the cursor's row; keys typed ahead may have pushed the cursor to the next.
    const std::string onRow = rowBytes(screen, screen.cursorRow, screen.cursorColumn);
    const std::string withRowAbove =
        screen.cursorRow > viewportTop ? rowBytes(screen, screen.cursorRow - 1) + onRow : onRow;
    for (const std::string& text : {onRow, withRowAbove}) {
        for (const auto& [prompt, asked] : prompts) {
            if (text.find(prompt) != std::string::npos) return asked;
        }
    }
    // Asked again after "Redo from start": the lengths at the second call have only "? " as their
    // prompt, the label before it is not repeated.
    if (screen.cursorRow > viewportTop && rowBytes(screen, screen.cursorRow - 1).rfind("Redo from start", 0) == 0 &&
        onRow.rfind("? ", 0) == 0) {
        return lastAsked_;
    }
    return Asked::Unknown;
}

std::string RandomUser::junk(std::size_t maxLength)
{
    std::string text;
    const std::size_t length = static_cast<std::size_t>(uniform(0, static_cast<int>(maxLength)));
    while (text.size() < length) {
        // Printable ASCII and the upper half of code page 437; never a slash, so that no junk file
        // name reaches outside the session's directory, and never an equals sign, which the points
        // lines are read by.
        const int byte = chance(0.85) ? uniform(32, 126) : uniform(128, 255);
        if (byte != '/' && byte != '=') text += static_cast<char>(byte);
    }
    return text;
}

std::string RandomUser::meaningfulAnswer(Asked asked)
{
    const std::string horseName = pick<std::string>({"Secretariat", "man o' war", "Seabiscuit", "", "\"Dash, Dot\"",
                                                     "  padded  ", "R\x82my Le Beau", "Quick Silver Lining Express",
                                                     std::string(100, 'h')});
    switch (asked) {
    case Asked::Track:
        return pick<std::string>({"saratoga", "Belmont Park", "", "  aqueduct  ", "\"Churchill, Downs\"",
                                  "Hip\xA2" "dromo", std::string(70, 't')});
    case Asked::Date:
        return pick<std::string>({"Aug. 1", "june 5th", "", "12/25/87", "\"Sat, May 2\"", std::string(65, 'd')});
    case Asked::RaceNumber:
        return chance(0.8) ? std::to_string(uniform(1, 12))
                           : pick<std::string>({"0", "-3", "32767", "-32768", " 7 ", "3.5", "&H0A", "1e1"});
    case Asked::TodayDistance:
        return chance(0.85) ? std::to_string(uniform(1, 12)) : pick<std::string>({"0", "13", "-2", "100"});
    case Asked::HorseName:
        return horseName + (chance(0.5) ? " " + std::to_string(uniform(1, 99)) : "");
    case Asked::Surface:
        return chance(0.9) ? pick<std::string>({"1", "2"}) : pick<std::string>({"3", "0", "-1"});
    case Asked::PastDistance:
        return chance(0.85) ? std::to_string(uniform(2, 11))
                            : pick<std::string>({"1", "12", "0", "13", "-1"});
    case Asked::FourFurlongTime: return fifths(uniform(44, 50), uniform(0, 4));
    case Asked::SecondTime: return fifths(uniform(56, 100), uniform(0, 4));
    case Asked::Lengths: {
        const int quarters = uniform(0, 64);
        return std::to_string(quarters / 4) + (quarters % 4 ? "." + std::to_string(quarters % 4 * 25) : "");
    }
    case Asked::AnotherPass: {
        const HorseSeen* horse = race_.horses.empty() ? nullptr : &race_.horses.back();
        const bool more = horse && static_cast<int>(horse->passes.size()) < horse->passesWanted;
        return more ? pick<std::string>({"y", "Y", " y"}) : pick<std::string>({"n", "N", "", "yes"});
    }
    case Asked::AnotherHorse: {
        const bool more = static_cast<int>(race_.horses.size()) < race_.horsesWanted;
        return more ? pick<std::string>({"y", "Y"}) : pick<std::string>({"n", "", "no"});
    }
    case Asked::HardCopy:
        return chance(0.6) ? pick<std::string>({"n", "N", " n "}) : pick<std::string>({"y", "", "yes"});
    case Asked::SaveFile: return chance(0.5) ? "n" : pick<std::string>({"y", "", "Y"});
    case Asked::FileName:
        if (chance(0.1)) return pick<std::string>({"missing/race", std::string(300, 'f')});  // cannot be saved
        return pick<std::string>({"race1", "r", "today", "a b", "x.y", "", "\"c,d\"", "  padded  ", "race1"});
    case Asked::AnotherRace: return chance(0.35) ? "y" : pick<std::string>({"n", "", "N"});
    case Asked::FormOrSpeed:
        return pick<std::string>({"y", "n", "Y", "N", "", "yes", "no", " n", "x", "y", "n"});
    case Asked::Unknown: break;
    }
    return "";
}

// The keys that leave `line` as the answer: most often just the line, else the line after some
// editing whose outcome is known.
RandomUser::Typing RandomUser::typed(const std::string& wanted)
{
    const std::string line = wanted.substr(0, maxAnswerLength);  // the editor takes no more
    std::string prefix = pendingKeys_ ? "{Esc}" : "";  // whatever was typed ahead goes first
    pendingKeys_ = false;
    if (line.size() > 240 || chance(0.65)) {
        return {prefix + keysFor(wanted), line};
    }
    const std::size_t k = line.empty() ? 0 : static_cast<std::size_t>(uniform(0, static_cast<int>(line.size()) - 1));
    auto rights = [](std::size_t count) {
        std::string keys;
        for (std::size_t i = 0; i < count; ++i) keys += "{Right}";
        return keys;
    };
    switch (uniform(0, 6)) {
    case 0: return {prefix + keysFor(junk(12)) + "{Esc}" + keysFor(line), line};
    case 1:
        if (line.empty()) break;
        {
            std::string wrong = line;
            wrong[k] = wrong[k] == 'q' ? 'w' : 'q';
            return {prefix + keysFor(wrong) + "{Home}" + rights(k) + keysFor(line.substr(k, 1)) + "{End}", line};
        }
    case 2:
        if (line.empty()) break;
        return {prefix + keysFor(line.substr(0, k) + line.substr(k + 1)) + "{Home}" + rights(k) + "{Ins}" +
                    keysFor(line.substr(k, 1)) + "{End}",
                line};
    case 3: return {prefix + keysFor(line) + "zz{Bksp}{Bksp}", line};
    case 4: return {prefix + keysFor(junk(20)) + "{Home}{CtrlEnd}" + keysFor(line), line};
    case 5: {
        std::string keys = prefix;
        for (char c : line) {
            keys += keysFor(std::string(1, c));
            if (chance(0.2)) keys += pick<std::string>({"{Up}", "{Down}", "{F1}", "{PgUp}", "{PgDn}", "\x01"});
        }
        return {keys, line};
    }
    case 6:
        return {prefix + "{Tab}" + keysFor(junk(10)) + "{Esc}" + keysFor(line) + "abc{Left}{Left}{Left}{CtrlEnd}",
                line};
    }
    return {prefix + keysFor(line), line};
}

void RandomUser::answer(const Screen& screen)
{
    const Asked asked = askedOn(screen);
    lastAsked_ = asked;
    if (asked == Asked::Unknown) {
        problem("a question I do not know: " + rowBytes(screen, screen.cursorRow));
    }
    if (asked == Asked::RaceNumber) {
        const int horsesWanted = chance(0.1) ? uniform(14, 17) : chance(0.3) ? uniform(5, 10) : uniform(1, 4);
        race_ = RaceSeen{track_, date_, 0, {}, horsesWanted};
    }
    const std::string wanted = asked != Asked::Unknown && chance(0.88) ? meaningfulAnswer(asked)
                                                                       : junk(chance(0.1) ? 300 : 30);
    if (questionsAnswered_++ == breakAtQuestion_) {
        broken_ = true;
        typedBeforeBreak_ = wanted.substr(0, 40);
        send((pendingKeys_ ? "{Esc}" : "") + keysFor(typedBeforeBreak_) + pick<std::string>({"{CtrlC}", "{Break}"}));
        return;
    }
    const Typing typing = typed(wanted);
    note(asked, typing.line);
    send(typing.markup + "{Enter}" + typedAhead(asked, typing.line));
}

// A user who types fast answers the questions that surely follow before they are asked: the date
// after the track, and the times and lengths after a distance that is rated.
std::string RandomUser::typedAhead(Asked asked, const std::string& line)
{
    std::vector<Asked> following;
    const IntegerAnswer number = readIntegerAnswer(line);
    if (asked == Asked::Track && readTextAnswer(line)) {
        following = {Asked::Date};
    } else if (asked == Asked::PastDistance && number.status == NumberStatus::Accepted && number.value >= 2 &&
               number.value <= 11) {
        following = {Asked::FourFurlongTime, Asked::SecondTime, Asked::Lengths, Asked::Lengths};
    }
    const int count = static_cast<int>(following.size());
    if (following.empty() || !chance(0.3) || questionsAnswered_ + count > questionBudget_) {
        return "";
    }
    std::string markup;
    for (Asked next : following) {
        const Typing typing = typed(meaningfulAnswer(next));
        note(next, typing.line);
        markup += typing.markup + "{Enter}";
        ++questionsAnswered_;
        ++answersTypedAhead_;
    }
    return markup;
}

// What the answer does to the race, read by the console's own readers.
void RandomUser::note(Asked asked, const std::string& line)
{
    const std::optional<std::string> text = readTextAnswer(line);
    const IntegerAnswer number = readIntegerAnswer(line);
    const bool accepted = number.status == NumberStatus::Accepted;
    switch (asked) {
    case Asked::Track:
        if (text) track_ = race_.track = toCapitals(*text);
        break;
    case Asked::Date:
        if (text) date_ = race_.date = *text;
        break;
    case Asked::RaceNumber:
        if (accepted) race_.raceNumber = number.value;
        break;
    case Asked::HorseName:
        if (text) {
            HorseSeen horse;
            horse.name = toCapitals(*text);
            horse.passesWanted = chance(0.1) ? uniform(14, 17) : chance(0.2) ? uniform(4, 8) : uniform(1, 3);
            race_.horses.push_back(std::move(horse));
        }
        break;
    case Asked::PastDistance:
        if (accepted && !race_.horses.empty()) race_.horses.back().passes.push_back(0);
        break;
    case Asked::HardCopy:
        if (text && saysYes(line, 'N')) hardCopies_.push_back(race_);
        break;
    case Asked::FileName:
        if (text && text->find('/') == std::string::npos) {
            // Named in the session's character set, UTF-8.
            const std::optional<std::string> fileName = inCharset(utf8Charset(), *text + ".qzm");
            if (fileName && fileName->size() <= 255) saves_[*fileName] = race_;
        }
        break;
    case Asked::AnotherRace:
        if (text && !saysYes(line, 'Y')) declinedAnotherRace_ = true;
        break;
    default: break;
    }
}

}  // namespace qzm::sessions
