// The key markup of the headless backend and its cp437 glyphs.
#include "testing/headless.hpp"

#include <gtest/gtest.h>

#include "screen/cp437.hpp"

namespace qzm {
namespace {

TEST(KeyMarkup, PlainCharactersAndNamedKeys)
{
    const std::vector<Key> expected = {
        characterKey('a'),
        characterKey(control::carriageReturn),
        characterKey('{'),
        characterKey('}'),
        characterKey(0x82),  // é
        Key{KeyKind::Function, 12},
        extendedKey(KeyKind::CtrlLeft),
        characterKey(control::backspace),
    };
    EXPECT_EQ(parseKeys("a{Enter}{{}é{F12}{CtrlLeft}{Bksp}"), expected);
    EXPECT_THROW(parseKeys("{Bogus}"), std::invalid_argument);
    EXPECT_THROW(parseKeys("{Enter"), std::invalid_argument);
}

TEST(KeyMarkup, EveryKeyReadsBackAsItself)
{
    std::vector<Key> keys;
    for (int code = 0; code < 256; ++code) {
        keys.push_back(characterKey(static_cast<std::uint8_t>(code)));
    }
    for (KeyKind kind : {KeyKind::Left, KeyKind::Right, KeyKind::Up, KeyKind::Down, KeyKind::Home, KeyKind::End,
                         KeyKind::Insert, KeyKind::Delete, KeyKind::CtrlLeft, KeyKind::CtrlRight, KeyKind::CtrlEnd,
                         KeyKind::PageUp, KeyKind::PageDown, KeyKind::Break}) {
        keys.push_back(extendedKey(kind));
    }
    for (std::uint8_t number = 1; number <= 12; ++number) {
        keys.push_back(Key{KeyKind::Function, number});
    }
    for (const Key& key : keys) {
        EXPECT_EQ(parseKeys(keyMarkup(key)), std::vector<Key>{key})
            << "kind " << static_cast<int>(key.kind) << ", code " << static_cast<int>(key.code);
    }
}

TEST(HeadlessBackend, DeliversOneGroupPerWaitAndRunsChecksFirst)
{
    HeadlessBackend backend;
    backend.typeAhead("a");
    int checks = 0;
    backend.type("b");
    backend.whenWaiting([&](const Screen&) { ++checks; });
    backend.idle();
    backend.type("c");
    std::deque<Key> queue;
    backend.collectArrivedKeys(queue);
    EXPECT_EQ(queue.size(), 1u);
    EXPECT_EQ(backend.waitForKeys(queue, std::nullopt), WaitOutcome::KeysArrived);
    EXPECT_EQ(queue.size(), 2u);
    EXPECT_EQ(backend.waitForKeys(queue, Milliseconds(2000)), WaitOutcome::TimedOut);
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(backend.waitForKeys(queue, Milliseconds(2000)), WaitOutcome::KeysArrived);
    EXPECT_EQ(backend.now(), Milliseconds(2000));
    EXPECT_EQ(backend.waitForKeys(queue, Milliseconds(500)), WaitOutcome::TimedOut);
    EXPECT_EQ(backend.waitForKeys(queue, std::nullopt), WaitOutcome::InputEnded);
    EXPECT_EQ(backend.now(), Milliseconds(2500));
}

TEST(Cp437, BoxCharactersAndTheirUnicode)
{
    const std::pair<std::uint8_t, char32_t> boxes[] = {
        {176, U'\u2591'}, {186, U'\u2551'}, {187, U'\u2557'}, {188, U'\u255D'},
        {200, U'\u255A'}, {201, U'\u2554'}, {205, U'\u2550'},
    };
    for (const auto& [byte, unicode] : boxes) {
        EXPECT_EQ(cp437ToUnicode(byte), unicode) << int(byte);
    }
    EXPECT_EQ(utf8ToCp437("╔═╗ ░"), "\xC9\xCD\xBB \xB0");
    EXPECT_EQ(cp437ToUtf8("\xC9\xCD\xBB"), "╔═╗");
}

TEST(Cp437, EveryByteComesBackFromItsGlyph)
{
    for (int byte = 1; byte <= 255; ++byte) {
        EXPECT_EQ(unicodeToCp437(cp437ToUnicode(static_cast<std::uint8_t>(byte))), byte) << byte;
    }
    EXPECT_EQ(cp437ToUnicode(0), U' ');
    EXPECT_EQ(unicodeToCp437(U'\r'), control::carriageReturn);  // control keys stay control keys
    EXPECT_EQ(unicodeToCp437(U'\u4E00'), std::nullopt);
    EXPECT_EQ(utf8ToCp437("a\u4E00b"), "ab");
}

}  // namespace
}  // namespace qzm
