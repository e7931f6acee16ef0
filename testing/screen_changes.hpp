#pragma once
// Random changes to a screen, drawn from a stream of bytes: a fuzzer's input, or a seeded random
// generator's. The changes are those the console makes (text in colours with the deferred wrap,
// clears, viewports set and scrolled, the cursor shown, hidden and shaped), biased towards a few
// colours and characters so that runs of equal cells, blanks and scrolled rows come often.
#include <cstddef>
#include <cstdint>
#include <span>

#include "screen/screen.hpp"

namespace qzm::test {

// Bytes taken one at a time; 0 once they have run out.
class ByteStream {
public:
    explicit ByteStream(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::uint8_t next() { return at_ < bytes_.size() ? bytes_[at_++] : 0; }
    int below(int bound) { return next() % bound; }
    bool empty() const { return at_ >= bytes_.size(); }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

// One change of the screen.
void changeScreen(Screen& screen, ByteStream& bytes);

}  // namespace qzm::test
