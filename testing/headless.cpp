// The headless backend: a script of key groups, idle pauses and screen checks, run one step per wait.
#include "testing/headless.hpp"

#include <array>
#include <stdexcept>
#include <string>
#include <utility>

#include "screen/cp437.hpp"

namespace qzm {

namespace {

struct NamedKey {
    std::string_view name;
    Key key;
};

constexpr std::array<NamedKey, 19> namedKeys = {{
    {"Enter", characterKey(control::carriageReturn)},
    {"Esc", characterKey(control::escape)},
    {"Tab", characterKey(control::tab)},
    {"Bksp", characterKey(control::backspace)},
    {"CtrlC", characterKey(control::ctrlC)},
    {"Break", extendedKey(KeyKind::Break)},
    {"Left", extendedKey(KeyKind::Left)},
    {"Right", extendedKey(KeyKind::Right)},
    {"Up", extendedKey(KeyKind::Up)},
    {"Down", extendedKey(KeyKind::Down)},
    {"Home", extendedKey(KeyKind::Home)},
    {"End", extendedKey(KeyKind::End)},
    {"Ins", extendedKey(KeyKind::Insert)},
    {"Del", extendedKey(KeyKind::Delete)},
    {"CtrlLeft", extendedKey(KeyKind::CtrlLeft)},
    {"CtrlRight", extendedKey(KeyKind::CtrlRight)},
    {"CtrlEnd", extendedKey(KeyKind::CtrlEnd)},
    {"PgUp", extendedKey(KeyKind::PageUp)},
    {"PgDn", extendedKey(KeyKind::PageDown)},
}};

Key keyNamed(std::string_view name)
{
    for (const NamedKey& named : namedKeys) {
        if (named.name == name) {
            return named.key;
        }
    }
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
        const int number = std::stoi(std::string(name.substr(1)));
        if (number >= 1 && number <= 12) {
            return Key{KeyKind::Function, static_cast<std::uint8_t>(number)};
        }
    }
    throw std::invalid_argument("no key is called {" + std::string(name) + "}");
}

void appendCharacters(std::vector<Key>& keys, std::string_view utf8)
{
    for (char byte : utf8ToCp437(utf8)) {
        keys.push_back(characterKey(static_cast<std::uint8_t>(byte)));
    }
}

}  // namespace

std::vector<Key> parseKeys(std::string_view markup)
{
    std::vector<Key> keys;
    std::size_t at = 0;
    while (at < markup.size()) {
        const std::size_t brace = markup.find('{', at);
        appendCharacters(keys, markup.substr(at, brace - at));
        if (brace == std::string_view::npos) {
            break;
        }
        if (brace + 1 < markup.size() && markup[brace + 1] == '{') {
            keys.push_back(characterKey('{'));
            at = brace + 2;
            continue;
        }
        const std::size_t closing = markup.find('}', brace);
        if (closing == std::string_view::npos) {
            throw std::invalid_argument("unclosed { in key markup: " + std::string(markup));
        }
        keys.push_back(keyNamed(markup.substr(brace + 1, closing - brace - 1)));
        at = closing + 1;
    }
    return keys;
}

std::string keyMarkup(Key key)
{
    if (key.kind == KeyKind::Function) {
        return "{F" + std::to_string(key.code) + "}";
    }
    for (const NamedKey& named : namedKeys) {
        if (named.key == key) {
            return "{" + std::string(named.name) + "}";
        }
    }
    if (key.code == '{') {
        return "{{";
    }
    return key.code < 128 ? std::string(1, static_cast<char>(key.code))
                          : cp437ToUtf8(std::string(1, static_cast<char>(key.code)));
}

void HeadlessBackend::typeAhead(std::string_view markup)
{
    for (const Key& key : parseKeys(markup)) {
        typedAhead_.push_back(key);
    }
}

void HeadlessBackend::type(std::string_view markup)
{
    script_.push_back(Step{Step::Kind::Keys, parseKeys(markup), {}});
}

void HeadlessBackend::answer(std::string_view text)
{
    std::vector<Key> keys;
    appendCharacters(keys, text);
    keys.push_back(characterKey(control::carriageReturn));
    script_.push_back(Step{Step::Kind::Keys, std::move(keys), {}});
}

void HeadlessBackend::idle()
{
    script_.push_back(Step{Step::Kind::Idle, {}, {}});
}

void HeadlessBackend::whenWaiting(std::function<void(const Screen&)> check)
{
    script_.push_back(Step{Step::Kind::Check, {}, std::move(check)});
}

void HeadlessBackend::present(const Shown& shown)
{
    ++presents_;
    lastScreen_ = &shown.screen;
}

void HeadlessBackend::takeLines(const std::vector<WrittenLine>& lines)
{
    if (!keepsLinesHanded) {
        return;
    }
    for (const WrittenLine& line : lines) {
        linesHanded_.push_back(line.text);
    }
}

void HeadlessBackend::collectArrivedKeys(std::deque<Key>& queue)
{
    queue.insert(queue.end(), typedAhead_.begin(), typedAhead_.end());
    typedAhead_.clear();
}

WaitOutcome HeadlessBackend::waitForKeys(std::deque<Key>& queue, std::optional<Milliseconds> timeout)
{
    collectArrivedKeys(queue);  // arrived before the wait: they do not end it
    while (!script_.empty()) {
        Step step = std::move(script_.front());
        script_.pop_front();
        switch (step.kind) {
        case Step::Kind::Check:
            step.check(lastScreen_ ? *lastScreen_ : Screen{});
            break;
        case Step::Kind::Idle:
            if (timeout) {
                now_ += *timeout;
                return WaitOutcome::TimedOut;
            }
            break;  // nobody waits out a pause here: the idle step is skipped
        case Step::Kind::Keys:
            if (!step.keys.empty()) {
                queue.insert(queue.end(), step.keys.begin(), step.keys.end());
                return WaitOutcome::KeysArrived;
            }
            break;
        }
    }
    if (timeout) {
        now_ += *timeout;
        return WaitOutcome::TimedOut;
    }
    return WaitOutcome::InputEnded;
}

}  // namespace qzm
