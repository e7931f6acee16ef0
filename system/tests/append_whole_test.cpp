#include "system/append_whole.hpp"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "testing/append_calls.hpp"
#include "testing/files.hpp"

namespace qzm {
namespace {

using test::AppendCallsReplaced;
using test::FileSizeLimit;
using test::noNotes;
using test::readWholeFile;
using test::ScratchDirectory;
using test::statusOfWritesInAChild;
using test::writeWholeFile;

int openForAppending(const char* path, int access = O_RDWR)
{
    return ::open(path, access | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
}

// An append through a descriptor of its own, under the lock.
AppendOutcome appendTo(int descriptor, std::string_view bytes, std::string_view whenEmpty = {},
                       std::string_view lineEnd = {})
{
    const AppendLock lock(descriptor);
    return appendWhole(lock, bytes, whenEmpty, lineEnd);
}

TEST(AppendWhole, WhatGoesFirstIntoAnEmptyFileOrAfterAnOpenLineGoesOnlyThere)
{
    struct Case {
        const char* earlier;  // nullptr: no file yet
        int access;
        const char* lineEnd;
        std::string expected;
    };
    for (const Case& c : {Case{nullptr, O_RDWR, "\n", "head\nrace 1\nrace 2\n"},
                          Case{"", O_RDWR, "\n", "head\nrace 1\nrace 2\n"},
                          Case{"old\n", O_RDWR, "\n", "old\nrace 1\nrace 2\n"},
                          Case{"old", O_RDWR, "\n", "old\nrace 1\nrace 2\n"},
                          Case{"old", O_WRONLY, "\n", "oldrace 1\nrace 2\n"},  // what cannot be read is not looked at
                          Case{"old", O_RDWR, "\r\n", "old\r\nrace 1\nrace 2\n"},
                          Case{"old\r", O_RDWR, "\r\n", "old\r\nrace 1\nrace 2\n"},  // not CR CR LF, an empty line
                          Case{"old\r\n", O_RDWR, "\r\n", "old\r\nrace 1\nrace 2\n"},
                          Case{"old\n", O_RDWR, "\r\n", "old\nrace 1\nrace 2\n"}}) {
        ScratchDirectory directory;
        if (c.earlier != nullptr) {
            writeWholeFile("f.csv", c.earlier);
        }
        const int fd = openForAppending("f.csv", c.access);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(appendTo(fd, "race 1\n", "head\n", c.lineEnd).error, 0);
        EXPECT_EQ(appendTo(fd, "race 2\n", "head\n", c.lineEnd).error, 0);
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
        const AppendOutcome cut = appendTo(fd, std::string(20, 'x'));
        EXPECT_EQ(cut.error, EFBIG);
        EXPECT_FALSE(cut.partLeft);
        EXPECT_EQ(readWholeFile("f.csv"), "earlier\n");
        EXPECT_EQ(appendTo(fd, "fits\n").error, 0);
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
            (void)appendTo(fd, block);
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

// Every other kill is settled by the next append through a descriptor that was open before the
// kill, the others when the file is next opened: either way exactly the part that the kill left goes,
// and every whole append stays, also one whose sync the kill cut short.
TEST(AppendWhole, PartThatSigkillLeftIsTakenBackByTheNextAppendOrOpen)
{
    MemoryScratchDirectory directory;
    const int earlier = openForAppending("f.csv");
    ASSERT_GE(earlier, 0);
    if (!keepsNotes(earlier)) {
        GTEST_SKIP() << "the file system here keeps no extended attributes";
    }
    // Blocks across page boundaries, appended as fast as they go, killed at moments of every kind.
    const std::string block = std::string(2999, 'b') + "\n";
    const auto blockSize = static_cast<off_t>(block.size());
    std::minstd_rand moments(26);
    int cutBlocks = 0;
    for (int kill = 0; kill < 100; ++kill) {
        const pid_t child = fork();
        if (child == 0) {
            const int fd = openForAppending("f.csv");
            for (;;) {
                (void)appendTo(fd, block);
            }
        }
        usleep(500 + moments() % 3000);
        ::kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        struct stat before {};
        ASSERT_EQ(::stat("f.csv", &before), 0);
        cutBlocks += before.st_size % blockSize != 0;
        const off_t whole = before.st_size - before.st_size % blockSize;
        if (kill % 2 == 0) {
            ASSERT_EQ(appendTo(earlier, block).error, 0);
            ASSERT_EQ(readWholeFile("f.csv").size(), static_cast<std::size_t>(whole + blockSize)) << "kill " << kill;
        } else {
            const int fd = openForAppending("f.csv");
            {
                const AppendLock lock(fd);
                (void)settleCutAppend(lock);
            }
            ::close(fd);
            ASSERT_EQ(readWholeFile("f.csv").size(), static_cast<std::size_t>(whole)) << "kill " << kill;
        }
        ASSERT_EQ(readWholeFile("f.csv").find_first_not_of("b\n"), std::string::npos);
        ASSERT_EQ(::ftruncate(earlier, 0), 0);  // the next kill on a small file again
        ::fremovexattr(earlier, "user.qzm.append");
    }
    ::close(earlier);
    RecordProperty("cut_by_sigkill", cutBlocks);
}

// What a note proves: "earlier\n" is 8 bytes, the append of 1200 bytes after it may be cut where
// the file reaches 512 or 1024 bytes.
TEST(AppendWhole, NoteTakesBackOnlyAPartOfItsAppendThatAKillCanHaveLeft)
{
    const std::string earlier = "earlier\n";
    std::string race;
    for (int row = 0; race.size() < 1200; ++row) {
        race += "row " + std::to_string(row) + ",HORSE,19,,6,0,U\r\n";
    }
    race.resize(1200);
    const std::string firstPage = race.substr(0, 504);
    struct Case {
        const char* what;
        std::string file;
        bool noted;
        bool takenBack;
    };
    std::string altered = firstPage;
    altered[100] = 'X';
    for (const Case& c : {Case{"cut at a page", earlier + firstPage, true, true},
                          Case{"cut at the second page", earlier + race.substr(0, 1016), true, true},
                          Case{"whole, its sync cut short", earlier + race, true, false},
                          Case{"whole, and a line added by another program", earlier + race + "more\r\n", true, false},
                          Case{"cut, and a line added by another program", earlier + firstPage + "more\r\n", true,
                               false},
                          Case{"another's bytes where the append was", earlier + altered, true, false},
                          Case{"cut where no kill cuts", earlier + race.substr(0, 300), true, false},
                          Case{"cut back by another program", "earl", true, false},
                          Case{"no note", earlier + firstPage, false, false}}) {
        SCOPED_TRACE(c.what);
        ScratchDirectory directory;
        writeWholeFile("f.csv", c.file);
        const int fd = openForAppending("f.csv");
        ASSERT_GE(fd, 0);
        if (!keepsNotes(fd)) {
            GTEST_SKIP() << "the file system here keeps no extended attributes";
        }
        const std::string note = appendNoteFor(static_cast<long long>(earlier.size()), race);
        if (c.noted) {
            ASSERT_EQ(::fsetxattr(fd, "user.qzm.append", note.data(), note.size(), 0), 0);
        }
        {
            const AppendLock lock(fd);
            EXPECT_EQ(settleCutAppend(lock), c.takenBack);
        }
        EXPECT_EQ(::fgetxattr(fd, "user.qzm.append", nullptr, 0), -1) << "the note stays";
        ::close(fd);
        EXPECT_EQ(readWholeFile("f.csv"), c.takenBack ? earlier : c.file);
    }
}

// Another program holds the lock: the append waits for it, saying so once, and a signal that ends
// the process ends it meanwhile; once the lock is let go, the append goes in.
TEST(AppendWhole, LockHeldByAnotherIsWaitedForWithSignalsComingAsUsual)
{
    ScratchDirectory directory;
    const int holder = openForAppending("f.csv");
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    for (const bool terminated : {true, false}) {
        SCOPED_TRACE(terminated ? "terminated while waiting" : "let go");
        int told[2];
        ASSERT_EQ(::pipe(told), 0);
        const pid_t child = fork();
        if (child == 0) {
            const int fd = openForAppending("f.csv");
            const AppendLock lock(fd, [&] { (void)!::write(told[1], "w", 1); });
            _exit(appendWhole(lock, "race\n").error);
        }
        ::close(told[1]);
        char byte = 0;
        ASSERT_EQ(::read(told[0], &byte, 1), 1) << "the wait was not told";
        ::close(told[0]);
        EXPECT_EQ(readWholeFile("f.csv"), "") << "appended while another held the lock";
        if (terminated) {
            ::kill(child, SIGTERM);
        } else {
            ::flock(holder, LOCK_UN);
        }
        int status = 0;
        for (int tries = 0; tries < 1000 && waitpid(child, &status, WNOHANG) == 0; ++tries) {
            usleep(10000);
        }
        if (waitpid(child, &status, WNOHANG) == 0) {  // still waiting, its signal held
            ::flock(holder, LOCK_UN);
            waitpid(child, &status, 0);
            ADD_FAILURE() << "the signal did not end the wait";
        }
        EXPECT_EQ(readWholeFile("f.csv"), terminated ? "" : "race\n");
        EXPECT_TRUE(terminated ? WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM
                               : WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
    ::close(holder);
}

struct SyncSeen {
    int calls = 0;
    std::string file;  // what the file held at the sync
    bool noted = false;
    int error = 0;           // the sync fails with it, where not 0
    const char* added = "";  // what another program adds just before the sync
};
SyncSeen syncSeen;

int watchedSync(int descriptor)
{
    if (++syncSeen.calls > 1) {
        return ::fsync(descriptor);  // the one after a take-back
    }
    const int other = ::open("f.csv", O_WRONLY | O_APPEND | O_CLOEXEC);
    (void)!::write(other, syncSeen.added, std::strlen(syncSeen.added));
    ::close(other);
    syncSeen.file = readWholeFile("f.csv");
    syncSeen.noted = ::fgetxattr(descriptor, "user.qzm.append", nullptr, 0) > 0;
    errno = syncSeen.error;
    return syncSeen.error == 0 ? ::fsync(descriptor) : -1;
}

// The sync comes once the append is written whole and before its note goes; a failed sync takes
// the append back out, unless another program has added to the file since.
TEST(AppendWhole, AppendIsSyncedWholeAndTakenBackWhereTheSyncFails)
{
    struct Case {
        int error;
        const char* added;
        std::string expected;
        bool partLeft;
    };
    for (const Case& c : {Case{0, "", "old\nrace\n", false}, Case{EIO, "", "old\n", false},
                          Case{EIO, "more\n", "old\nrace\nmore\n", true}}) {
        SCOPED_TRACE(c.error == 0 ? "synced" : c.added);
        ScratchDirectory directory;
        writeWholeFile("f.csv", "old\n");
        const int fd = openForAppending("f.csv");
        ASSERT_GE(fd, 0);
        const bool notes = keepsNotes(fd);
        syncSeen = SyncSeen{};
        syncSeen.error = c.error;
        syncSeen.added = c.added;
        const AppendCallsReplaced replaced({watchedSync, appendCalls.setNote});
        const AppendOutcome outcome = appendTo(fd, "race\n");
        EXPECT_EQ(outcome.error, c.error);
        EXPECT_EQ(outcome.partLeft, c.partLeft);
        EXPECT_EQ(syncSeen.calls, c.error == 0 ? 1 : 1 + !c.partLeft);  // and once more after the take-back
        EXPECT_EQ(syncSeen.file.substr(0, 9), "old\nrace\n");
        EXPECT_EQ(syncSeen.noted, notes);
        EXPECT_EQ(::fgetxattr(fd, "user.qzm.append", nullptr, 0), -1) << "the note stays";
        ::close(fd);
        EXPECT_EQ(readWholeFile("f.csv"), c.expected);
    }
}

TEST(AppendWhole, FileThatKeepsNoNotesTakesTheAppendAndSaysSo)
{
    ScratchDirectory directory;
    const int fd = openForAppending("f.csv");
    ASSERT_GE(fd, 0);
    const AppendOutcome noted = appendTo(fd, "race 1\n");
    EXPECT_EQ(noted.unnoted, !keepsNotes(fd));
    const AppendCallsReplaced replaced({appendCalls.sync, noNotes});
    const AppendOutcome unnoted = appendTo(fd, "race 2\n");
    EXPECT_EQ(unnoted.error, 0);
    EXPECT_TRUE(unnoted.unnoted);
    ::close(fd);
    EXPECT_EQ(readWholeFile("f.csv"), "race 1\nrace 2\n");
}

}  // namespace
}  // namespace qzm
