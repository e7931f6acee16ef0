#pragma once
// The calls of the append (its sync and its note) replaced for a test, and a note that a file system
// without extended attributes refuses.
#include <cstddef>

#include "system/append_whole.hpp"

namespace qzm::test {

// The calls of the append replaced while one is in scope.
class AppendCallsReplaced {
public:
    explicit AppendCallsReplaced(AppendCalls calls) : previous_(appendCalls) { appendCalls = calls; }
    ~AppendCallsReplaced() { appendCalls = previous_; }
    AppendCallsReplaced(const AppendCallsReplaced&) = delete;
    AppendCallsReplaced& operator=(const AppendCallsReplaced&) = delete;

private:
    AppendCalls previous_;
};

// The note of a file system that keeps none: refused with ENOTSUP.
int noNotes(int descriptor, const char* name, const void* value, std::size_t size, int flags);

}  // namespace qzm::test
