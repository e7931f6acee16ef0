#pragma once
// What a fuzz target does when a property fails: says which, shows the input, and aborts so that
// libFuzzer keeps the input as a crash.
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace qzm::fuzz {

[[noreturn]] inline void propertyFailed(const char* property, std::string_view input)
{
    std::fprintf(stderr, "property failed: %s\ninput (%zu bytes):", property, input.size());
    for (unsigned char byte : input) {
        std::fprintf(stderr, " %02x", byte);
    }
    std::fprintf(stderr, "\n");
    std::abort();
}

}  // namespace qzm::fuzz

// Checks a property of the input being tried.
#define QZM_FUZZ_REQUIRE(condition, input)                                   \
    do {                                                                     \
        if (!(condition)) {                                                  \
            ::qzm::fuzz::propertyFailed(#condition, (input));                \
        }                                                                    \
    } while (false)
