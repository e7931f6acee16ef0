#include "system/append_whole.hpp"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "testing/files.hpp"

namespace qzm {
namespace {

using test::FileSizeLimit;
using test::readWholeFile;
using test::ScratchDirectory;
using test::statusOfWritesInAChild;
using test::writeWholeFile;

int openForAppending(const char* path, int access = O_RDWR)
{
    return ::open(path, access | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
}

TEST(AppendWhole, WhatGoesFirstIntoAnEmptyFileOrAfterAnOpenLineGoesOnlyThere)
{
    struct Case {
        const char* earlier;  // nullptr: no file yet
        int access;
        std::string expected;
    };
    for (const Case& c : {Case{nullptr, O_RDWR, "head\nrace 1\nrace 2\n"}, Case{"", O_RDWR, "head\nrace 1\nrace 2\n"},
                          Case{"old\n", O_RDWR, "old\nrace 1\nrace 2\n"}, Case{"old", O_RDWR, "old\nrace 1\nrace 2\n"},
                          Case{"old", O_WRONLY, "oldrace 1\nrace 2\n"}}) {  // what cannot be read is not looked at
        ScratchDirectory directory;
        if (c.earlier != nullptr) {
            writeWholeFile("f.csv", c.earlier);
        }
        const int fd = openForAppending("f.csv", c.access);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(appendWhole(fd, "race 1\n", "head\n", "\n").error, 0);
        EXPECT_EQ(appendWhole(fd, "race 2\n", "head\n", "\n").error, 0);
        ::close(fd);
        EXPECT_EQ(readWholeFile("f.csv"), c.expected) << (c.earlier ? c.earlier : "no file");
    }
}

TEST(AppendWhole, WriteCutShortIsTakenBackAndTheNextOneThatFitsIsAppended)
{
    ScratchDirectory directory;
    writeWholeFile("f.csv", "earlier\n");
    const int fd = openForAppending("f.csv");
    ASSERT_GE(fd, 0);
    {
        const FileSizeLimit limit(16);  // room for 8 more bytes: a full disk
        const AppendOutcome cut = appendWhole(fd, std::string(20, 'x'));
        EXPECT_EQ(cut.error, EFBIG);
        EXPECT_FALSE(cut.partLeft);
        EXPECT_EQ(readWholeFile("f.csv"), "earlier\n");
        EXPECT_EQ(appendWhole(fd, "fits\n").error, 0);
    }
    ::close(fd);
    EXPECT_EQ(readWholeFile("f.csv"), "earlier\nfits\n");
}

// The signal of a write past the file size limit ends the process in the middle of an append, as a
// kill would; it comes only once the part written has been taken back.
TEST(AppendWhole, ProcessEndedByASignalDuringTheAppendLeavesWholeAppendsOnly)
{
    ScratchDirectory directory;
    const std::string block = std::string(999, 'b') + "\n";
    const int status = statusOfWritesInAChild(3500, [&] {
        const int fd = openForAppending("f.csv");
        for (int i = 0; i < 10; ++i) {
            (void)appendWhole(fd, block);
        }
    });
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "status " << status;
    EXPECT_EQ(readWholeFile("f.csv"), block + block + block);
}

bool keepsNotes(int descriptor)
{
    return ::fsetxattr(descriptor, "user.qzm.probe", "1", 1, 0) == 0 &&
           ::fremovexattr(descriptor, "user.qzm.probe") == 0;
}

// SIGKILL, which nothing holds, may end the process between two pages of the write: the part it
// leaves is taken back when the file is next opened to append to, and a whole append stays.
// A scratch directory in memory where there is one: a sync there costs nothing, so the kills land in
// the write far more often than on a disk.
class MemoryScratchDirectory {
public:
    MemoryScratchDirectory() : previous_(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "")
    {
        const bool inMemory = ::access("/dev/shm", W_OK | X_OK) == 0;
        if (inMemory) {
            ::setenv("TMPDIR", "/dev/shm", 1);
        }
        directory_.emplace();
        if (inMemory) {
            previous_.empty() ? ::unsetenv("TMPDIR") : ::setenv("TMPDIR", previous_.c_str(), 1);
        }
    }

private:
    std::string previous_;
    std::optional<ScratchDirectory> directory_;
};

TEST(AppendWhole, PartThatSigkillLeftIsTakenBackWhenTheFileIsOpenedAgain)
{
    MemoryScratchDirectory directory;
    const int probe = openForAppending("f.csv");
    ASSERT_GE(probe, 0);
    const bool notes = keepsNotes(probe);
    ::close(probe);
    if (!notes) {
        GTEST_SKIP() << "the file system here keeps no extended attributes";
    }
    // Blocks across page boundaries, appended as fast as they go, killed at moments of every kind.
    const std::string block = std::string(2999, 'b') + "\n";
    std::minstd_rand moments(26);
    int cutBlocks = 0;
    for (int kill = 0; kill < 100; ++kill) {
        const pid_t child = fork();
        if (child == 0) {
            const int fd = openForAppending("f.csv");
            for (;;) {
                (void)appendWhole(fd, block);
            }
        }
        usleep(500 + moments() % 3000);
        ::kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        const int fd = openForAppending("f.csv");
        struct stat before {};
        ::fstat(fd, &before);
        cutBlocks += before.st_size % static_cast<off_t>(block.size()) != 0;
        (void)takeBackCutAppend(fd);
        struct stat after {};
        ::fstat(fd, &after);
        ASSERT_EQ(after.st_size % static_cast<off_t>(block.size()), 0) << "kill " << kill;
        const std::string bytes = readWholeFile("f.csv");
        ASSERT_EQ(bytes.find_first_not_of("b\n"), std::string::npos);
        ASSERT_EQ(::ftruncate(fd, 0), 0);  // the next kill on a small file again
        ::close(fd);
    }
    RecordProperty("cut_by_sigkill", cutBlocks);
}

TEST(AppendWhole, NoteOfAnAppendTellsWhatToTakeBack)
{
    struct Case {
        const char* note;  // the size before and the length of the append; nullptr: none
        bool takenBack;
        std::string expected;
    };
    // "race\n" was being appended to "earlier\n": 4 of its 5 bytes are in the file.
    for (const Case& c : {Case{"8 5", true, "earlier\n"}, Case{"8 4", false, "earlier\nrace"},
                          Case{nullptr, false, "earlier\nrace"}}) {
        ScratchDirectory directory;
        writeWholeFile("f.csv", "earlier\nrace");
        const int fd = openForAppending("f.csv");
        ASSERT_GE(fd, 0);
        if (!keepsNotes(fd)) {
            GTEST_SKIP() << "the file system here keeps no extended attributes";
        }
        if (c.note != nullptr) {
            ASSERT_EQ(::fsetxattr(fd, "user.qzm.append", c.note, std::strlen(c.note), 0), 0);
        }
        EXPECT_EQ(takeBackCutAppend(fd), c.takenBack) << (c.note ? c.note : "no note");
        EXPECT_EQ(::fgetxattr(fd, "user.qzm.append", nullptr, 0), -1) << "the note stays";
        ::close(fd);
        EXPECT_EQ(readWholeFile("f.csv"), c.expected) << (c.note ? c.note : "no note");
    }
}

}  // namespace
}  // namespace qzm
