#include "report/replace_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>

namespace qzm {

namespace {

// The file message for a failure of the file system.
DeviceError fileErrorOf(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return DeviceError::PathNotFound;
    case EISDIR:
        return DeviceError::PathFileAccessError;
    case EACCES:
    case EPERM:
    case EROFS:
        return DeviceError::PermissionDenied;
    case ENAMETOOLONG:
    case EILSEQ:
        return DeviceError::BadFileName;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return DeviceError::DiskFull;
    case EMFILE:
    case ENFILE:
        return DeviceError::TooManyFiles;
    default:
        return DeviceError::DeviceIoError;
    }
}

// A name that is a symbolic link stands for the file it points to: that file is replaced, the link
// kept.
std::string fileNamed(const std::string& path)
{
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
        return path;
    }
    std::unique_ptr<char, decltype(&std::free)> resolved(realpath(path.c_str(), nullptr), &std::free);
    return resolved ? std::string(resolved.get()) : path;
}

std::string directoryOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

DeviceError checkDirectory(const std::string& directory)
{
    struct stat status {};
    if (stat(directory.c_str(), &status) != 0) {
        return fileErrorOf(errno);
    }
    return S_ISDIR(status.st_mode) ? DeviceError::None : DeviceError::PathNotFound;
}

// An existing file of the name must be one we could write: a directory, a read-only file or
// anything but a plain file cannot become the results file. The write bits count even for a user
// whom the system would let write anyway, so a read-only file stays read-only for everyone.
DeviceError checkTarget(const std::string& path)
{
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
        return errno == ENOENT ? DeviceError::None : fileErrorOf(errno);
    }
    const bool readOnly = (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
                          (access(path.c_str(), W_OK) != 0 && errno == EACCES);
    if (!S_ISREG(status.st_mode) || readOnly) {
        return DeviceError::PathFileAccessError;
    }
    return DeviceError::None;
}

struct TemporaryFile {
    int descriptor = -1;
    std::string path;
    DeviceError error = DeviceError::None;
};

// A new file beside the target, so that the rename stays within one file system.
TemporaryFile createTemporaryFile(const std::string& directory)
{
    const std::string prefix =
        (directory.back() == '/' ? directory : directory + "/") + ".qzm-" + std::to_string(getpid()) + "-";
    for (int attempt = 0;; ++attempt) {
        TemporaryFile file;
        file.path = prefix + std::to_string(attempt) + ".tmp";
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

// Every byte, then the disk: the save counts only once the contents are durable.
DeviceError writeDurably(int descriptor, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return fileErrorOf(errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return fsync(descriptor) == 0 ? DeviceError::None : fileErrorOf(errno);
}

}  // namespace

DeviceError replaceFile(const std::string& path, std::string_view bytes)
{
    if (path.find('\0') != std::string::npos) {
        return DeviceError::BadFileName;
    }
    const std::string target = fileNamed(path);
    const std::string directory = directoryOf(target);
    if (DeviceError error = checkDirectory(directory); error != DeviceError::None) {
        return error;
    }
    if (DeviceError error = checkTarget(target); error != DeviceError::None) {
        return error;
    }

    TemporaryFile temporary = createTemporaryFile(directory);
    if (temporary.error != DeviceError::None) {
        return temporary.error;
    }
    DeviceError error = writeDurably(temporary.descriptor, bytes);
    if (close(temporary.descriptor) != 0 && error == DeviceError::None) {
        error = fileErrorOf(errno);
    }
    if (error == DeviceError::None && rename(temporary.path.c_str(), target.c_str()) != 0) {
        error = fileErrorOf(errno);
    }
    if (error != DeviceError::None) {
        unlink(temporary.path.c_str());
    }
    return error;
}

}  // namespace qzm
