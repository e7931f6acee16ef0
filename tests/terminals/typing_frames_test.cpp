// The bytes the frame encoder sends while an answer is typed in the dialogue.
#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "console/questions.hpp"
#include "screen/screen.hpp"
#include "terminal/frame_encoder.hpp"
#include "testing/headless.hpp"

namespace qzm {
namespace {

// Shows every screen the console presents through the encoder, keeping the bytes of each frame.
class RecordingBackend : public Backend {
public:
    HeadlessBackend keys;
    std::vector<std::string> frames;

    void present(const Shown& shown) override
    {
        const Screen& screen = shown.screen;
        frames.push_back(encodeFrame(shown_, screen));
        keys.present(shown);
    }
    void collectArrivedKeys(std::deque<Key>& queue) override { keys.collectArrivedKeys(queue); }
    WaitOutcome waitForKeys(std::deque<Key>& queue, std::optional<Milliseconds> timeout) override
    {
        return keys.waitForKeys(queue, timeout);
    }

private:
    ShownFrame shown_;
};

TEST(FrameEncoder, TypingAnAnswerCostsAboutOneByteAKey)
{
    RecordingBackend backend;
    Console console(backend);
    setColor(console.screen, 11, 0);
    locate(console.screen, 23, 1);
    writeCharacter(console.screen, 200);  // drawn after the prompt's row, in another colour
    setColor(console.screen, 14, 0);
    locate(console.screen, 5, 20);
    for (const char* keys : {"B", "e", "{Bksp}", "{Ins}", "x", "{Home}", "{Enter}"}) {
        backend.keys.type(keys);
    }
    EXPECT_EQ(askText(console, QuestionId::Track, "Track where today's race is being run"), "Bx");
    ASSERT_EQ(backend.frames.size(), 7u);
    EXPECT_EQ(backend.frames[1], "B");
    EXPECT_EQ(backend.frames[2], "e");
    EXPECT_EQ(backend.frames[3], "\b \b");
    EXPECT_EQ(backend.frames[4], "\x1b[2 q");   // insert mode: the block cursor
    EXPECT_EQ(backend.frames[5], "x");
    EXPECT_EQ(backend.frames[6], "\b\b\x1b[4 q");  // Home: back to overtype
}

}  // namespace
}  // namespace qzm
