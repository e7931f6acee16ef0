#include "system/linked_name.hpp"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <climits>
#include <cstddef>

namespace qzm {

namespace {

// As many links as the kernel follows in one name.
constexpr int mostLinks = 40;

// The kernel's rule: a link in a sticky folder that everyone may write to is followed only by its
// owner, or where it is the folder owner's.
bool mayFollow(const struct stat& link, const std::string& folder)
{
    if (link.st_uid == ::geteuid()) {
        return true;
    }
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0) {
        return false;
    }
    const bool shared = (status.st_mode & S_ISVTX) != 0 && (status.st_mode & S_IWOTH) != 0;
    return !shared || status.st_uid == link.st_uid;
}

bool inProc(const std::string& folder)
{
    struct statfs fileSystem {};
    return ::statfs(folder.c_str(), &fileSystem) == 0 && fileSystem.f_type == PROC_SUPER_MAGIC;
}

}  // namespace

std::string directoryOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::optional<LinkedName> followLinks(const std::string& path)
{
    std::string name = path;
    for (int hops = 0; hops < mostLinks; ++hops) {
        struct stat status {};
        if (::lstat(name.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return LinkedName{name, O_NOFOLLOW};
        }
        const std::string folder = directoryOf(name);
        if (!mayFollow(status, folder)) {
            return std::nullopt;
        }
        if (inProc(folder)) {
            return LinkedName{name, 0};  // a descriptor's link names no path: the kernel's own to follow
        }
        std::string target(static_cast<std::size_t>(PATH_MAX), '\0');
        const ssize_t length = ::readlink(name.c_str(), target.data(), target.size());
        if (length <= 0 || static_cast<std::size_t>(length) == target.size()) {
            return LinkedName{name, O_NOFOLLOW};
        }
        target.resize(static_cast<std::size_t>(length));
        name = target.front() == '/' ? target : folder + "/" + target;
    }
    return LinkedName{name, O_NOFOLLOW};
}

}  // namespace qzm
