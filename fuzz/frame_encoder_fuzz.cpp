// The frame encoder on any sequence of screens: the input's bytes choose the changes from one frame
// to the next (text in colours, clears, viewports set and scrolled, the cursor), and a terminal model
// fed the encoder's bytes must show every screen exactly; the first byte gives the terminal 25, 24 or
// 23 rows.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.hpp"
#include "testing/encoder_property.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const int rows = qzm::screenRows - data[0] % 3;
    const std::optional<std::string> wrong = qzm::test::firstFrameNotShown(std::span(data + 1, size - 1), rows);
    if (wrong) {
        std::fprintf(stderr, "%s", wrong->c_str());
    }
    QZM_FUZZ_REQUIRE(!wrong, std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
