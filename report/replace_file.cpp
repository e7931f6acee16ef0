#include "report/replace_file.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "system/linked_name.hpp"
#include "system/write_bytes.hpp"

namespace qzm {

namespace {

// The file message for a failure of the file system.
[[nodiscard]] FileError fileErrorOf(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return FileError::PathNotFound;
    case EISDIR:
    case ELOOP:  // a loop of symbolic links
        return FileError::PathFileAccessError;
    case EACCES:
    case EPERM:
    case EROFS:
        return FileError::PermissionDenied;
    case ENAMETOOLONG:
    case EILSEQ:
        return FileError::BadFileName;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return FileError::DiskFull;
    case EMFILE:
    case ENFILE:
        return FileError::TooManyFiles;
    default:
        return FileError::DeviceIoError;
    }
}

[[nodiscard]] FileError checkDirectory(const std::string& directory)
{
    struct stat status {};
    if (stat(directory.c_str(), &status) != 0) {
        return fileErrorOf(errno);
    }
    return S_ISDIR(status.st_mode) ? FileError::None : FileError::PathNotFound;
}

// An existing file of the name must be one we could write: a directory, a read-only file or
// anything but a plain file cannot become the results file. The write bits count even for a user
// whom the system would let write anyway, so a read-only file stays read-only for everyone. A link
// here is none that may be followed (one put there since the links were followed, or a loop).
// `earlier` is filled when there is such a file.
[[nodiscard]] FileError checkTarget(const std::string& path, std::optional<struct stat>& earlier)
{
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0) {
        return errno == ENOENT ? FileError::None : fileErrorOf(errno);
    }
    const bool readOnly = (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
                          (access(path.c_str(), W_OK) != 0 && errno == EACCES);
    if (!S_ISREG(status.st_mode) || readOnly) {
        return FileError::PathFileAccessError;
    }
    earlier = status;
    return FileError::None;
}

// The temporary files of a save are named ".qzm-PID-N.tmp", PID being the saving process.
constexpr std::string_view temporaryPrefix = ".qzm-";
constexpr std::string_view temporarySuffix = ".tmp";

std::string temporaryName(const std::string& directory, int attempt)
{
    return (directory.back() == '/' ? directory : directory + "/") + std::string(temporaryPrefix) +
           std::to_string(getpid()) + "-" + std::to_string(attempt) + std::string(temporarySuffix);
}

// The process that a name of the temporary files' form belongs to, or nothing for any other name.
std::optional<pid_t> saverOf(std::string_view name)
{
    if (!name.starts_with(temporaryPrefix) || !name.ends_with(temporarySuffix)) {
        return std::nullopt;
    }
    name.remove_prefix(temporaryPrefix.size());
    name.remove_suffix(temporarySuffix.size());
    const auto dash = name.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash + 1 == name.size()) {
        return std::nullopt;
    }
    const auto allDigits = [](std::string_view digits) {
        return digits.find_first_not_of("0123456789") == std::string_view::npos;
    };
    if (!allDigits(name.substr(0, dash)) || !allDigits(name.substr(dash + 1)) || dash > 9) {
        return std::nullopt;
    }
    return static_cast<pid_t>(std::stol(std::string(name.substr(0, dash))));
}

// A save that was killed before it could clean up leaves its temporary file: the next save in the
// directory removes those whose process is gone. Only plain files of this user are touched.
void removeStaleTemporaries(const std::string& directory)
{
    const auto closeListing = [](DIR* listed) { closedir(listed); };
    std::unique_ptr<DIR, decltype(closeListing)> listing(opendir(directory.c_str()), closeListing);
    if (!listing) {
        return;
    }
    while (const dirent* entry = readdir(listing.get())) {
        const std::optional<pid_t> saver = saverOf(entry->d_name);
        if (!saver || *saver == getpid() || *saver <= 0 || kill(*saver, 0) == 0 || errno != ESRCH) {
            continue;
        }
        struct stat status {};
        if (fstatat(dirfd(listing.get()), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(status.st_mode) && status.st_uid == geteuid()) {
            unlinkat(dirfd(listing.get()), entry->d_name, 0);
        }
    }
}

// Every byte, then the disk: the save counts only once the contents are durable.
[[nodiscard]] FileError writeDurably(int descriptor, std::string_view bytes)
{
    if (!writeEveryByte(descriptor, bytes)) {
        return fileErrorOf(errno);
    }
    return fsync(descriptor) == 0 ? FileError::None : fileErrorOf(errno);
}

// The rename is durable only once the directory that holds the name is on the disk too. A directory
// that cannot be opened for it (no read permission) or a file system that keeps no directories to
// sync is left as it is: the save has done what it can.
[[nodiscard]] FileError syncDirectory(const std::string& directory)
{
    const int descriptor = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        return FileError::None;
    }
    FileError error = FileError::None;
    if (fsync(descriptor) != 0 && errno != EINVAL && errno != EROFS) {
        error = fileErrorOf(errno);
    }
    close(descriptor);
    return error;
}

struct TemporaryFile {
    int descriptor = -1;
    bool unnamed = false;  // O_TMPFILE: it gets a name only once it is complete
    std::string path;
    FileError error = FileError::None;
};

// A new file beside the target, so that the rename stays within one file system: unnamed where
// the file system offers that, so that a save killed halfway leaves nothing behind.
TemporaryFile createTemporaryFile(const std::string& directory)
{
    TemporaryFile file;
    // The name comes later through /proc, which a chroot may lack.
    if (access("/proc/self/fd", X_OK) == 0) {
        file.descriptor = open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (file.descriptor >= 0) {
            file.unnamed = true;
            return file;
        }
        // Not offered here, or failed: the named file tells why, if it cannot be made either.
    }
    for (int attempt = 0;; ++attempt) {
        file.path = temporaryName(directory, attempt);
        file.descriptor = open(file.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (file.descriptor >= 0) {
            return file;
        }
        if (errno != EEXIST || attempt == 1000) {
            file.error = fileErrorOf(errno);
            return file;
        }
    }
}

// The complete unnamed file gets a temporary name, from which it is renamed over the target: a link
// cannot replace a file.
[[nodiscard]] FileError nameTemporaryFile(TemporaryFile& file, const std::string& directory)
{
    const std::string self = "/proc/self/fd/" + std::to_string(file.descriptor);
    for (int attempt = 0;; ++attempt) {
        file.path = temporaryName(directory, attempt);
        if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, file.path.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            return FileError::None;
        }
        if (errno != EEXIST || attempt == 1000) {
            file.path.clear();
            return fileErrorOf(errno);
        }
    }
}

// The file replaced keeps its owner, group and mode, as far as this user may give them; the owner
// first, because a change of owner clears the set-ID bits, which new contents do not get anyway.
// Where the group cannot be kept, its members get no more than everyone: the file's new group
// must not gain what the earlier one had.
void takeOverAttributes(int descriptor, const struct stat& earlier)
{
    const bool groupKept = fchown(descriptor, earlier.st_uid, earlier.st_gid) == 0 ||
                           fchown(descriptor, static_cast<uid_t>(-1), earlier.st_gid) == 0;
    mode_t mode = earlier.st_mode & 0777;
    if (!groupKept) {
        mode = (mode & ~static_cast<mode_t>(S_IRWXG)) | ((mode & S_IRWXO) << 3);
    }
    fchmod(descriptor, mode);
}

}  // namespace

FileError replaceFile(const std::string& path, std::string_view bytes)
{
    if (path.find('\0') != std::string::npos) {
        return FileError::BadFileName;
    }
    // A name that is a symbolic link stands for the file it points to: that file is replaced, the link
    // kept; a link to no file yet creates it, as opening the name would.
    const std::optional<LinkedName> linked = followLinks(path);
    if (!linked) {
        return FileError::PathFileAccessError;
    }
    const std::string& target = linked->path;
    const std::string directory = directoryOf(target);
    if (FileError error = checkDirectory(directory); error != FileError::None) {
        return error;
    }
    std::optional<struct stat> earlier;
    if (FileError error = checkTarget(target, earlier); error != FileError::None) {
        return error;
    }
    removeStaleTemporaries(directory);

    TemporaryFile temporary = createTemporaryFile(directory);
    if (temporary.error != FileError::None) {
        return temporary.error;
    }
    if (earlier) {
        takeOverAttributes(temporary.descriptor, *earlier);
    }
    FileError error = writeDurably(temporary.descriptor, bytes);
    if (error == FileError::None && temporary.unnamed) {
        error = nameTemporaryFile(temporary, directory);
    }
    if (close(temporary.descriptor) != 0 && error == FileError::None) {
        error = fileErrorOf(errno);
    }
    if (error == FileError::None && rename(temporary.path.c_str(), target.c_str()) != 0) {
        error = fileErrorOf(errno);
    }
    if (error != FileError::None && !temporary.path.empty()) {
        unlink(temporary.path.c_str());
    }
    return error == FileError::None ? syncDirectory(directory) : error;
}

}  // namespace qzm
