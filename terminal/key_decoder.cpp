#include "terminal/key_decoder.hpp"

#include <optional>

#include "terminal/key_sequences.hpp"
#include "terminal/utf8_input.hpp"

namespace qzm {

namespace {

constexpr char escape = '\x1b';
// Full-screen programs redraw on Ctrl+L: the screen after another program, a message or line noise
// wrote on the terminal. It is not passed on, so no answer, key wait or pause ever sees it.
constexpr Key ctrlL = characterKey(12);

bool isParameterByte(char c) { return c >= 0x30 && c <= 0x3F; }
bool isIntermediateByte(char c) { return c >= 0x20 && c <= 0x2F; }
bool isFinalByte(char c) { return c >= 0x40 && c <= 0x7E; }

// What the bytes at the start of the pending input make.
struct Step {
    enum class Kind { Unfinished, Key, Dropped } kind;
    std::size_t length = 0;  // bytes taken
    std::optional<Key> key;
};

Step unfinished() { return {Step::Kind::Unfinished, 0, std::nullopt}; }
Step keyStep(std::size_t length, Key key) { return {Step::Kind::Key, length, key}; }
Step dropped(std::size_t length) { return {Step::Kind::Dropped, length, std::nullopt}; }

// A whole sequence is looked up; one the table does not know is dropped whole, never typed.
Step sequence(std::string_view bytes, std::size_t length)
{
    const std::optional<Key> key = keyOfSequence(bytes.substr(0, length));
    return key ? keyStep(length, *key) : dropped(length);
}

// ESC [ or ESC O, then parameter bytes, intermediate bytes and a final byte (ECMA-48). A byte that
// cannot continue the sequence breaks it off: the part so far is dropped and that byte is read anew.
Step controlSequence(std::string_view bytes)
{
    std::size_t at = 2;
    if (bytes[1] == '[' && at < bytes.size() && bytes[at] == '[') {
        // The Linux console's F1-F5: ESC [ [ and one letter.
        if (at + 1 == bytes.size()) {
            return unfinished();
        }
        return isFinalByte(bytes[at + 1]) ? sequence(bytes, at + 2) : dropped(at + 1);
    }
    while (at < bytes.size() && isParameterByte(bytes[at])) {
        ++at;
    }
    while (at < bytes.size() && isIntermediateByte(bytes[at])) {
        ++at;
    }
    if (at == bytes.size()) {
        return unfinished();
    }
    return isFinalByte(bytes[at]) ? sequence(bytes, at + 1) : dropped(at);
}

Step escapeStep(std::string_view bytes)
{
    if (bytes.size() == 1) {
        return unfinished();
    }
    if (bytes[1] == '[' || bytes[1] == 'O') {
        return controlSequence(bytes);
    }
    // ESC ESC is Esc and then a new ESC; ESC and any other byte is Esc and then that byte (no Alt).
    return keyStep(1, characterKey(control::escape));
}

// A byte from 128 up in a character set of one byte a character.
Step singleByteStep(const std::array<char32_t, 128>& upperBytes, std::uint8_t byte)
{
    const char32_t codePoint = upperBytes[byte - 128];
    const std::optional<std::uint8_t> typed = codePoint != 0 ? typedCp437(codePoint) : std::nullopt;
    return typed ? keyStep(1, characterKey(*typed)) : dropped(1);
}

Step characterStep(const KeyDecoder& decoder, std::string_view bytes)
{
    const auto lead = static_cast<std::uint8_t>(bytes[0]);
    if (decoder.upperBytes && lead >= 0x80) {
        return singleByteStep(*decoder.upperBytes, lead);
    }
    const Utf8Character character = readUtf8Character(bytes);
    switch (character.status) {
    case Utf8Character::Status::Unfinished:
        return unfinished();
    case Utf8Character::Status::Invalid:
        return dropped(character.length);
    case Utf8Character::Status::Complete:
        break;
    }
    if (const std::optional<std::uint8_t> byte = typedCp437(character.codePoint)) {
        return keyStep(character.length, characterKey(*byte));
    }
    return dropped(character.length);
}

// The bytes have waited long enough: what is unfinished is decided as it stands.
Step decidedAfterTimeout(std::string_view bytes)
{
    if (bytes[0] == escape && bytes.size() <= 2) {
        return keyStep(1, characterKey(control::escape));  // Esc, then "[" or "O" typed quickly
    }
    return dropped(bytes.size());  // a sequence or a character cut off: nothing to type
}

Step nextStep(const KeyDecoder& decoder, std::string_view bytes, bool timedOut)
{
    const Step step = bytes[0] == escape ? escapeStep(bytes) : characterStep(decoder, bytes);
    if (step.kind == Step::Kind::Unfinished && timedOut) {
        return decidedAfterTimeout(bytes);
    }
    return step;
}

}  // namespace

std::vector<Key> decodeKeys(KeyDecoder& decoder, std::string_view bytes, Milliseconds quiet)
{
    decoder.pending += bytes;
    const bool timedOut = quiet >= escapeTimeout;
    const std::string_view input = decoder.pending;
    std::vector<Key> keys;
    std::size_t at = 0;
    while (at < input.size()) {
        const Step step = nextStep(decoder, input.substr(at), timedOut);
        if (step.kind == Step::Kind::Unfinished) {
            break;
        }
        at += step.length;
        if (!step.key) {
            continue;
        }
        if (*step.key == ctrlL) {
            decoder.redrawAsked = true;
            continue;
        }
        const bool lineFeed = *step.key == characterKey(control::lineFeed);
        if (!(lineFeed && decoder.crLfIsOneEnter && decoder.afterCarriageReturn)) {
            keys.push_back(*step.key);
        }
        decoder.afterCarriageReturn = *step.key == characterKey(control::carriageReturn);
    }
    decoder.pending.erase(0, at);
    // A sequence that goes on and on is no key's: its start and its last byte are enough to keep it
    // going, or to break it off, as all its bytes would, and to drop it whole when it ends.
    if (decoder.pending.size() > maxPendingBytes) {
        decoder.pending.erase(maxPendingBytes - 1, decoder.pending.size() - maxPendingBytes);
    }
    return keys;
}

std::vector<Key> finishKeys(KeyDecoder& decoder)
{
    return decodeKeys(decoder, {}, escapeTimeout);
}

}  // namespace qzm
