#include "screen/charset.hpp"

#include <gtest/gtest.h>

#include <string>

namespace qzm {
namespace {

// Another program's message, in the locale's character set, as code page 437 for the screen.
TEST(Charset, MessagesInTheLocalesCharacterSetBecomeCodePage437)
{
    struct Case {
        const char* charset;
        std::string message;
        std::string cp437;
    };
    const Case cases[] = {
        {"UTF-8", "caf\xC3\xA9 \xE2\x82\xAC\t!\r", "caf\x82 !"},  // the euro sign has no byte; controls go
        {"ISO-8859-1", "caf\xE9 \xA4!", "caf\x82 !"},
        {"ANSI_X3.4-1968", "caf\xE9!", "caf!"},
        {"EUC-JP", "lp: \xA4\xA2!", "lp: !"},  // of more than one byte a character: only ASCII is read
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cp437FromCharset(charsetNamed(c.charset), c.message), c.cp437) << c.charset;
    }
}

TEST(Charset, AnUnknownCharacterSetIsTakenForAscii)
{
    const Charset unknown = charsetNamed("NO-SUCH-CHARSET");
    EXPECT_FALSE(unknown.utf8);
    EXPECT_EQ(inCharset(unknown, "race5"), "race5");
    EXPECT_EQ(inCharset(unknown, "caf\x82"), std::nullopt);
}

}  // namespace
}  // namespace qzm
