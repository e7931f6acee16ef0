#include "terminal/key_decoder.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/charset.hpp"
#include "testing/headless.hpp"

namespace qzm {
namespace {

// The keys of `bytes` read at once, the input then having gone quiet.
std::vector<Key> keysOf(std::string_view bytes)
{
    KeyDecoder decoder;
    std::vector<Key> keys = decodeKeys(decoder, bytes, Milliseconds{0});
    for (const Key& key : finishKeys(decoder)) {
        keys.push_back(key);
    }
    return keys;
}

// The same bytes arriving one read per byte, each right after the one before.
std::vector<Key> keysOfSplitReads(std::string_view bytes)
{
    KeyDecoder decoder;
    std::vector<Key> keys;
    for (char byte : bytes) {
        for (const Key& key : decodeKeys(decoder, std::string_view(&byte, 1), Milliseconds{0})) {
            keys.push_back(key);
        }
    }
    for (const Key& key : finishKeys(decoder)) {
        keys.push_back(key);
    }
    return keys;
}

struct DecodingCase {
    std::string bytes;
    std::string keys;  // in the headless key markup
};

void PrintTo(const DecodingCase& decoding, std::ostream* out)
{
    static constexpr char hex[] = "0123456789abcdef";
    *out << "bytes \"";
    for (unsigned char c : decoding.bytes) {
        if (c >= 0x20 && c < 0x7F) {
            *out << c;
        } else {
            *out << "\\x" << hex[c >> 4] << hex[c & 15];
        }
    }
    *out << '"';
}

class KeyDecoding : public ::testing::TestWithParam<DecodingCase> {};

TEST_P(KeyDecoding, GivesTheKeysWholeOrByteByByte)
{
    EXPECT_EQ(keysOf(GetParam().bytes), parseKeys(GetParam().keys));
    EXPECT_EQ(keysOfSplitReads(GetParam().bytes), parseKeys(GetParam().keys));
}

INSTANTIATE_TEST_SUITE_P(ControlCharacters, KeyDecoding, ::testing::Values(
    DecodingCase{"ab1 ", "ab1 "},
    DecodingCase{"\r\n", "{Enter}\n"},         // Enter as 13 or 10, both kept (no CR LF folding on a terminal)
    DecodingCase{"\x08\x7f", "{Bksp}\x7f"},    // Backspace as 8 or 127, both kept for the line editor
    DecodingCase{"\x03", "{CtrlC}"},
    DecodingCase{"\t", "{Tab}"}));

INSTANTIATE_TEST_SUITE_P(EveryVariantOfTheExtendedKeys, KeyDecoding, ::testing::Values(
    DecodingCase{"\x1b[D\x1bOD", "{Left}{Left}"},
    DecodingCase{"\x1b[C\x1bOC", "{Right}{Right}"},
    DecodingCase{"\x1b[A\x1bOA\x1b[B\x1bOB", "{Up}{Up}{Down}{Down}"},
    DecodingCase{"\x1b[H\x1bOH\x1b[1~\x1b[7~", "{Home}{Home}{Home}{Home}"},
    DecodingCase{"\x1b[F\x1bOF\x1b[4~\x1b[8~", "{End}{End}{End}{End}"},
    DecodingCase{"\x1b[2~\x1b[3~\x1b[5~\x1b[6~", "{Ins}{Del}{PgUp}{PgDn}"},
    DecodingCase{"\x1b[1;5D\x1b[5D\x1bO5D\x1bOd", "{CtrlLeft}{CtrlLeft}{CtrlLeft}{CtrlLeft}"},
    DecodingCase{"\x1b[1;5C\x1b[5C\x1bO5C\x1bOc", "{CtrlRight}{CtrlRight}{CtrlRight}{CtrlRight}"},
    DecodingCase{"\x1b[1;5F\x1b[4;5~\x1bO5F\x1b[8^", "{CtrlEnd}{CtrlEnd}{CtrlEnd}{CtrlEnd}"},
    DecodingCase{"\x1bOP\x1bOQ\x1bOR\x1bOS", "{F1}{F2}{F3}{F4}"},
    DecodingCase{"\x1b[11~\x1b[12~\x1b[13~\x1b[14~", "{F1}{F2}{F3}{F4}"},
    DecodingCase{"\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E", "{F1}{F2}{F3}{F4}{F5}"},
    DecodingCase{"\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~\x1b[23~\x1b[24~",
                 "{F5}{F6}{F7}{F8}{F9}{F10}{F11}{F12}"}));

INSTANTIATE_TEST_SUITE_P(UnknownAndBrokenSequences, KeyDecoding, ::testing::Values(
    // Unknown sequences are taken whole and never typed: Shift+Home, Alt+Left, a mouse report,
    // bracketed paste marks around the pasted text, a private mode reply.
    DecodingCase{"a\x1b[1;2Hb", "ab"},
    DecodingCase{"\x1b[1;3D\x1b[<0;12;5M", ""},
    DecodingCase{"\x1b[200~x,y\x1b[201~", "x,y"},
    DecodingCase{"\x1b[?1;2c\x1bOx", ""},
    DecodingCase{"\x1b[99~\x1b[[Z", ""},
    // A byte that cannot go on in a sequence breaks it off and is read on its own.
    DecodingCase{"\x1b[12\r", "{Enter}"},
    DecodingCase{"\x1b[[\x03", "{CtrlC}"}));

INSTANTIATE_TEST_SUITE_P(EscapeKey, KeyDecoding, ::testing::Values(
    DecodingCase{"\x1b", "{Esc}"},
    DecodingCase{"\x1b\x1b", "{Esc}{Esc}"},
    DecodingCase{"\x1b\x1b[D", "{Esc}{Left}"},  // ESC ESC is Esc and then a new sequence
    DecodingCase{"\x1b" "a", "{Esc}a"},         // no Alt: Esc, then the letter
    DecodingCase{"\x1b\r", "{Esc}{Enter}"},
    DecodingCase{"\x1b[", "{Esc}["},           // Esc and "[" typed in a hurry
    DecodingCase{"\x1bO", "{Esc}O"},
    DecodingCase{"\x1b[1;5", ""}));            // a sequence cut off is dropped, not typed

INSTANTIATE_TEST_SUITE_P(Utf8ToCodePage437, KeyDecoding, ::testing::Values(
    DecodingCase{"\xc3\xa9\xc3\x87\xc3\xb1", "\xc3\xa9\xc3\x87\xc3\xb1"},  // é Ç ñ
    // ░ ╔ β (as ß) α
    DecodingCase{"\xe2\x96\x91\xe2\x95\x94\xce\xb2\xce\xb1", "\xe2\x96\x91\xe2\x95\x94\xc3\x9f\xce\xb1"},
    DecodingCase{"x\xe2\x82\xacy", "xy"},            // € is not in code page 437: ignored
    DecodingCase{"\xe2\x99\xaa\xe2\x98\xba\xe2\x8c\x82", ""},  // ♪ ☺ ⌂ would be Enter, Ctrl+A, Rubout
    DecodingCase{"\xc1\x81\xed\xa0\x80", ""},           // an overlong "A" and a surrogate
    DecodingCase{"\xa9\xc3(\xff", "("},                // stray continuation, lead cut off, bad byte
    DecodingCase{"a\xe2\x96", "a"}));                  // a character cut off by the end of the input

TEST(KeyDecoder, EscapeAloneIsDecidedByTheTimeThatPassesWithoutAnotherByte)
{
    KeyDecoder decoder;
    EXPECT_TRUE(decodeKeys(decoder, "\x1b", Milliseconds{0}).empty());
    EXPECT_TRUE(decodeKeys(decoder, "", Milliseconds{49}).empty());
    EXPECT_TRUE(hasPendingBytes(decoder));
    EXPECT_EQ(decodeKeys(decoder, "", Milliseconds{50}), parseKeys("{Esc}"));
    EXPECT_FALSE(hasPendingBytes(decoder));
}

TEST(KeyDecoder, TheRestOfASequenceWithinTheTimeoutCompletesIt)
{
    KeyDecoder decoder;
    EXPECT_TRUE(decodeKeys(decoder, "\x1b", Milliseconds{0}).empty());
    EXPECT_TRUE(decodeKeys(decoder, "", Milliseconds{30}).empty());
    EXPECT_EQ(decodeKeys(decoder, "[1;5", Milliseconds{0}), std::vector<Key>{});
    EXPECT_TRUE(decodeKeys(decoder, "", Milliseconds{49}).empty());
    EXPECT_EQ(decodeKeys(decoder, "D", Milliseconds{0}), parseKeys("{CtrlLeft}"));
}

TEST(KeyDecoder, EscapeThenALetterIsEscAndTheLetterWhenTheyArriveTogetherOrApart)
{
    KeyDecoder together;
    EXPECT_EQ(decodeKeys(together, "\x1bq", Milliseconds{0}), parseKeys("{Esc}q"));
    KeyDecoder apart;
    EXPECT_TRUE(decodeKeys(apart, "\x1b", Milliseconds{0}).empty());
    EXPECT_EQ(decodeKeys(apart, "q", Milliseconds{0}), parseKeys("{Esc}q"));
}

TEST(KeyDecoder, KeysBeforeAnUnfinishedSequenceComeAtOnce)
{
    KeyDecoder decoder;
    EXPECT_EQ(decodeKeys(decoder, "ab\x1b[", Milliseconds{0}), parseKeys("ab"));
    EXPECT_EQ(decodeKeys(decoder, "", Milliseconds{50}), parseKeys("{Esc}["));
}

// A sequence that goes on and on (line noise, a terminal gone wrong) is held in a few bytes, not in
// all of them, and still ends as it would have: dropped whole, or broken off by a byte that cannot go
// on in it.
TEST(KeyDecoder, ASequenceThatGoesOnAndOnIsHeldInAFewBytes)
{
    struct Case {
        std::string body;  // after ESC [
        std::string end;
        std::string keys;
    };
    const Case cases[] = {
        {std::string(5000, '6'), "~x", "x"},               // parameter bytes, then a final byte
        {"1" + std::string(5000, '$'), "~x", "x"},         // intermediate bytes
        {std::string(5000, ';'), "\rx", "{Enter}x"},      // broken off by a byte that cannot go on
    };
    for (const Case& c : cases) {
        KeyDecoder decoder;
        std::vector<Key> keys = decodeKeys(decoder, "\x1b[", Milliseconds{0});
        for (std::size_t at = 0; at < c.body.size(); at += 100) {
            EXPECT_TRUE(decodeKeys(decoder, c.body.substr(at, 100), Milliseconds{0}).empty());
            ASSERT_LE(decoder.pending.size(), 32u);
        }
        for (const Key& key : decodeKeys(decoder, c.end, Milliseconds{0})) {
            keys.push_back(key);
        }
        EXPECT_EQ(keys, parseKeys(c.keys));
        EXPECT_EQ(keysOf("\x1b[" + c.body + c.end), parseKeys(c.keys));
    }
}

TEST(KeyDecoder, CharactersOfALocaleThatIsNotUtf8AreReadInItsCharacterSet)
{
    KeyDecoder latin1;
    latin1.upperBytes = charsetNamed("ISO-8859-1").upperBytes;
    // e acute and pound in code page 437; a sign it lacks and the controls of 128 to 159 give nothing.
    EXPECT_EQ(decodeKeys(latin1, "\xE9\xA3\xA4\x85x", Milliseconds{0}),
              (std::vector<Key>{characterKey(130), characterKey(156), characterKey('x')}));
    KeyDecoder ascii;
    ascii.upperBytes = charsetNamed("ANSI_X3.4-1968").upperBytes;
    EXPECT_EQ(decodeKeys(ascii, "caf\xC3\xA9!", Milliseconds{0}),
              (std::vector<Key>{characterKey('c'), characterKey('a'), characterKey('f'), characterKey('!')}));
}

// Ctrl+L, wherever it comes, is taken out of the keys and asks for a redraw; the keys around it stay,
// a sequence it breaks off included, and a CR LF around it is still one Enter.
TEST(KeyDecoder, CtrlLIsNoKeyButAsksForARedraw)
{
    struct Case {
        std::string bytes;
        std::string keys;
        bool crLfIsOneEnter = false;
    };
    const Case cases[] = {
        {"\x0c", ""},
        {"ab\x0c" "c", "abc"},
        {"\x1b[1;5\x0c" "D", "D"},
        {"y\r\x0c\n", "y{Enter}", true},
    };
    for (const Case& c : cases) {
        KeyDecoder decoder;
        decoder.crLfIsOneEnter = c.crLfIsOneEnter;
        std::vector<Key> keys = decodeKeys(decoder, c.bytes, Milliseconds{0});
        for (const Key& key : finishKeys(decoder)) {
            keys.push_back(key);
        }
        EXPECT_EQ(keys, parseKeys(c.keys)) << c.bytes;
        EXPECT_TRUE(decoder.redrawAsked) << c.bytes;
    }
    KeyDecoder decoder;
    EXPECT_EQ(decodeKeys(decoder, "\x0b\x0d", Milliseconds{0}), parseKeys("\x0b{Enter}"));
    EXPECT_FALSE(decoder.redrawAsked);
}

TEST(KeyDecoder, PreparedAnswersTakeCrLfAsOneEnterAcrossReads)
{
    KeyDecoder decoder;
    decoder.crLfIsOneEnter = true;
    EXPECT_EQ(decodeKeys(decoder, "y\r", Milliseconds{0}), parseKeys("y{Enter}"));  // Enter at once, not held back
    EXPECT_EQ(decodeKeys(decoder, "\nn\r\n\n\r\r", Milliseconds{0}), parseKeys("n{Enter}\n{Enter}{Enter}"));
    EXPECT_EQ(decodeKeys(decoder, "\n", Milliseconds{0}), std::vector<Key>{});
}

}  // namespace
}  // namespace qzm
