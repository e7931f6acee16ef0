#pragma once
// The file that a name stands for when it is a symbolic link. A link is followed only where the
// kernel's protected_symlinks would follow it, whatever the system has set: in a folder that is
// sticky and writable by everyone (as /tmp), only a link of this user or of the folder's owner, so
// that a link that another user put there cannot send a write to a file of that user's choosing.
#include <optional>
#include <string>

namespace qzm {

struct LinkedName {
    std::string path;  // where the chain of links ends
    // For the open of `path`: O_NOFOLLOW, so that a link put at the name since is not followed
    // either; none where the chain ends at a link that the kernel resolves itself (those of /proc,
    // to which /dev/stdout and a shell's >(...) lead).
    int openFlags = 0;
};

// The directory that holds the last name of `path`, in which a relative link there is read.
[[nodiscard]] std::string directoryOf(const std::string& path);

// `path` itself where it is no symbolic link; else the name that its links lead to, each link of
// the chain one that may be followed; nothing where one may not. A link to no file leads to the name
// it holds; a chain too long (a loop) ends at a link, which the open then refuses.
[[nodiscard]] std::optional<LinkedName> followLinks(const std::string& path);

}  // namespace qzm
