#include "testing/append_calls.hpp"

#include <cerrno>

namespace qzm::test {

int noNotes(int, const char*, const void*, std::size_t, int)
{
    errno = ENOTSUP;
    return -1;
}

}  // namespace qzm::test
