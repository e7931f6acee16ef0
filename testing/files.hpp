#pragma once
// Files for tests that save real files: a scratch directory to work in, a file size limit that
// stands in for a full disk, whole files read and written, and the lines of CR LF-ended bytes.
#include <sys/resource.h>
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace qzm::test {

// The names in a directory.
std::set<std::string> directoryEntries(const std::filesystem::path& directory);

// The bytes of a file; empty when it cannot be read.
std::string readWholeFile(const std::filesystem::path& path);
void writeWholeFile(const std::filesystem::path& path, std::string_view bytes);

// The lines of CR LF-ended bytes; a stray CR or LF, and bytes after the last line end, are added to
// `problems`.
std::vector<std::string> crlfLines(std::string_view bytes, std::vector<std::string>& problems);

// A folder as /tmp is: sticky and writable by everyone (the umask aside).
void makeSharedFolder(const std::filesystem::path& path);

// Another user than the one the tests run as, for files that a superuser gives away.
inline constexpr uid_t anotherUser = 4321;

// A symbolic link at `link` to `target`, owned by `owner` as if that user had made it; false where
// the owner cannot be given (only a superuser may give a file away).
[[nodiscard]] bool makeLinkOwnedBy(const std::filesystem::path& target, const std::filesystem::path& link,
                                   uid_t owner);

// A fresh directory that the test works in (made() is false when none could be made); the working
// directory comes back afterwards, and the directory goes with all it holds, whatever permissions the
// test left on it.
class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    bool made() const { return !path_.empty(); }
    const std::filesystem::path& path() const { return path_; }
    // The names in the directory.
    std::set<std::string> entries() const { return directoryEntries(path_); }

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

// The process's file size limit while it lives: a write past it fails with EFBIG (SIGXFSZ is
// ignored meanwhile) as it would on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

// Runs `writes` in a child process under a file size limit of `bytes`, with no core dump and with
// SIGXFSZ's default action, so that a write past the limit kills it as a kill in the middle of the
// writes would; the child's wait status.
int statusOfWritesInAChild(rlim_t bytes, const std::function<void()>& writes);

}  // namespace qzm::test
