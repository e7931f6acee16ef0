#pragma once
// File system fixtures for tests that save real files: a scratch directory to work in, and a file
// size limit that stands in for a full disk.
#include <sys/resource.h>

#include <filesystem>
#include <set>
#include <string>

namespace qzm::testing {

// A fresh directory that the test works in; the working directory comes back afterwards, and the
// directory goes with all it holds, whatever permissions the test left on it.
class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    bool made() const { return !path_.empty(); }
    const std::filesystem::path& path() const { return path_; }
    // The names in the directory.
    std::set<std::string> entries() const;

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

}  // namespace qzm::testing
