/*
 * Loops over write, dropping from the front of the view what each call took, so a short write just
 * leads to another for the rest.
 */
#include "report/write_bytes.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace qzm {

bool writeEveryByte(int descriptor, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace qzm
