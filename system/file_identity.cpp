/*
 * Both lookups fill a stat structure and pass it to identityOf; a failed system call gives
 * nothing, whatever its cause, so an empty result alone does not prove absence.
 */
#include "system/file_identity.hpp"

#include <sys/stat.h>

namespace qzm {

FileIdentity identityOf(const struct stat& status)
{
    return {status.st_dev, status.st_ino};
}

std::optional<FileIdentity> identityOfFile(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return std::nullopt;
    }
    return identityOf(status);
}

std::optional<FileIdentity> identityOfDescriptor(int descriptor)
{
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        return std::nullopt;
    }
    return identityOf(status);
}

}  // namespace qzm
