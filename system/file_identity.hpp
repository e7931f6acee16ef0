#pragma once
// Which file a name or a descriptor stands for: its device and inode, so that two names of one file
// (a link, a path through another directory) are known to be the same file.
#include <optional>
#include <string>

#include <sys/stat.h>
#include <sys/types.h>

namespace qzm {

struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The file whose status `stat` or `fstat` gave.
FileIdentity identityOf(const struct stat& status);
// The file that `path` names, symbolic links followed; nothing when there is none (yet).
[[nodiscard]] std::optional<FileIdentity> identityOfFile(const std::string& path);
// The file open on `descriptor`.
[[nodiscard]] std::optional<FileIdentity> identityOfDescriptor(int descriptor);

}  // namespace qzm
