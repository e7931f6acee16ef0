#include "report/replace_file.hpp"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <climits>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "report/tests/report_fixtures.hpp"

namespace {

// The files that fsync was given while a test looks, by the names /proc gives their descriptors.
bool watchingSyncs = false;
std::vector<std::string> syncedFiles;

}  // namespace

// Stands in for the C library's fsync in this test program, the saves' included.
extern "C" int fsync(int descriptor)
{
    if (watchingSyncs) {
        char target[PATH_MAX] = {};
        const std::string link = "/proc/self/fd/" + std::to_string(descriptor);
        const ssize_t length = readlink(link.c_str(), target, sizeof target - 1);
        syncedFiles.emplace_back(target, length > 0 ? static_cast<std::size_t>(length) : 0);
    }
    return static_cast<int>(syscall(SYS_fsync, descriptor));
}

namespace qzm {
namespace {

using test::currentDirectoryEntries;
using test::readWholeFile;
using test::ScratchDirectory;
using test::statusOfWritesInAChild;
using test::writeWholeFile;

TEST(ReplaceFile, NamesTheFileSystemCannotTakeAreBadFileNames)
{
    ScratchDirectory directory;
    EXPECT_EQ(replaceFile(std::string("a\0b.qzm", 7), "x"), FileError::BadFileName);
    EXPECT_EQ(replaceFile(std::string(300, 'n') + ".qzm", "x"), FileError::BadFileName);
    EXPECT_TRUE(currentDirectoryEntries().empty());
}

TEST(ReplaceFile, NoFreeDescriptorIsTooManyFiles)
{
    ScratchDirectory directory;
    const int lowestFree = dup(STDERR_FILENO);
    ASSERT_GE(lowestFree, 0);
    close(lowestFree);
    rlimit previous{};
    getrlimit(RLIMIT_NOFILE, &previous);
    rlimit limit = previous;
    limit.rlim_cur = static_cast<rlim_t>(lowestFree);
    setrlimit(RLIMIT_NOFILE, &limit);
    const FileError error = replaceFile("r.qzm", "x");
    setrlimit(RLIMIT_NOFILE, &previous);
    EXPECT_EQ(error, FileError::TooManyFiles);
    EXPECT_TRUE(currentDirectoryEntries().empty());
}

TEST(ReplaceFile, LinkedNameReplacesTheFileLinkedTo)
{
    ScratchDirectory directory;
    std::filesystem::create_directory("kept");
    writeWholeFile("kept/r.qzm", "earlier");
    std::filesystem::create_symlink("kept/r.qzm", "r.qzm");
    ASSERT_EQ(replaceFile("r.qzm", "new"), FileError::None);
    EXPECT_TRUE(std::filesystem::is_symlink("r.qzm"));
    EXPECT_EQ(readWholeFile("kept/r.qzm"), "new");
    EXPECT_EQ(currentDirectoryEntries(), (std::set<std::string>{"kept", "r.qzm"}));
}

TEST(ReplaceFile, TheDirectoryIsSyncedAfterTheRenameSoThatTheNewNameSurvivesAPowerLoss)
{
    ScratchDirectory directory;
    std::filesystem::create_directory("kept");
    std::filesystem::create_symlink("kept/r.qzm", "r.qzm");
    syncedFiles.clear();
    watchingSyncs = true;
    const FileError error = replaceFile("r.qzm", "new");
    watchingSyncs = false;
    ASSERT_EQ(error, FileError::None);
    ASSERT_EQ(syncedFiles.size(), 2u) << "the contents, then the directory";
    EXPECT_EQ(syncedFiles.back(), std::filesystem::canonical("kept").string());
}

TEST(ReplaceFile, ALoopOfSymbolicLinksIsAPathFileAccessError)
{
    ScratchDirectory directory;
    std::filesystem::create_symlink("b.qzm", "a.qzm");
    std::filesystem::create_symlink("a.qzm", "b.qzm");
    EXPECT_EQ(replaceFile("a.qzm", "x"), FileError::PathFileAccessError);
    EXPECT_EQ(currentDirectoryEntries(), (std::set<std::string>{"a.qzm", "b.qzm"}));
}

// A link that another user put in a folder such as /tmp would have the save replace a file of their
// choosing, as the user saving; the kernel's open refuses to follow it there, and so does the save.
TEST(ReplaceFile, ALinkPlantedByAnotherUserInASharedFolderIsRefusedAndItsTargetKept)
{
    ScratchDirectory directory;
    writeWholeFile("secret", "kept");
    ASSERT_EQ(chmod("secret", 0600), 0);
    test::makeSharedFolder("shared");
    if (!test::makeLinkOwnedBy(std::filesystem::absolute("secret"), "shared/r.qzm", test::anotherUser)) {
        GTEST_SKIP() << "only a superuser can plant a link as another user";
    }
    EXPECT_EQ(replaceFile("shared/r.qzm", "the race report"), FileError::PathFileAccessError);
    EXPECT_EQ(readWholeFile("secret"), "kept");
    struct stat status {};
    ASSERT_EQ(stat("secret", &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    EXPECT_EQ(test::directoryEntries("shared"), (std::set<std::string>{"r.qzm"}));
    EXPECT_EQ(currentDirectoryEntries(), (std::set<std::string>{"secret", "shared"}));

    // The user's own link there is followed, as ever.
    ASSERT_EQ(unlink("shared/r.qzm"), 0);
    std::filesystem::create_symlink(std::filesystem::absolute("secret"), "shared/r.qzm");
    EXPECT_EQ(replaceFile("shared/r.qzm", "the race report"), FileError::None);
    EXPECT_EQ(readWholeFile("secret"), "the race report");
}

TEST(ReplaceFile, LinkToNoFileYetCreatesTheFileLinkedTo)
{
    ScratchDirectory directory;
    std::filesystem::create_directory("kept");
    std::filesystem::create_symlink("kept/r.qzm", "r.qzm");
    ASSERT_EQ(replaceFile("r.qzm", "new"), FileError::None);
    EXPECT_TRUE(std::filesystem::is_symlink("r.qzm"));
    EXPECT_EQ(readWholeFile("kept/r.qzm"), "new");
}

TEST(ReplaceFile, ReplacedFileKeepsItsModeOwnerAndGroup)
{
    ScratchDirectory directory;
    writeWholeFile("r.qzm", "earlier");
    ASSERT_EQ(chmod("r.qzm", 0600), 0);
    // Only a superuser may give a file away; anyone may keep it.
    const bool giveAway = geteuid() == 0;
    if (giveAway) {
        ASSERT_EQ(chown("r.qzm", 4321, 4322), 0);
    }
    const mode_t previous = umask(022);
    const FileError error = replaceFile("r.qzm", "new");
    umask(previous);
    ASSERT_EQ(error, FileError::None);
    struct stat status {};
    ASSERT_EQ(stat("r.qzm", &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    EXPECT_EQ(status.st_uid, giveAway ? 4321u : geteuid());
    EXPECT_EQ(status.st_gid, giveAway ? 4322u : getegid());
    EXPECT_EQ(readWholeFile("r.qzm"), "new");
}

// Another user who may write the file but not give it its owner and group gets it as their own,
// with the mode kept but for what the group had beyond everyone else.
TEST(ReplaceFile, UserWhoCannotKeepTheGroupGivesItNoMoreThanEveryone)
{
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs a superuser to act as another user";
    }
    ScratchDirectory directory;
    ASSERT_EQ(chmod(".", 0777), 0);
    writeWholeFile("r.qzm", "earlier");
    ASSERT_EQ(chown("r.qzm", 4321, 4322), 0);
    ASSERT_EQ(chmod("r.qzm", 04662), 0);  // others may write; the group may read too
    const pid_t child = fork();
    if (child == 0) {
        const bool becameOther = setgroups(0, nullptr) == 0 && setgid(5432) == 0 && setuid(5431) == 0;
        _exit(becameOther && replaceFile("r.qzm", "new") == FileError::None ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    struct stat replaced {};
    ASSERT_EQ(stat("r.qzm", &replaced), 0);
    EXPECT_EQ(replaced.st_uid, 5431u);
    EXPECT_EQ(replaced.st_gid, 5432u);
    EXPECT_EQ(replaced.st_mode & 07777, 0622u);
    EXPECT_EQ(readWholeFile("r.qzm"), "new");
}

// A process id that no process has: a child's, once it has been reaped.
pid_t goneProcess()
{
    const pid_t child = fork();
    if (child == 0) {
        _exit(0);
    }
    waitpid(child, nullptr, 0);
    return child;
}

TEST(ReplaceFile, SaveKilledHalfwayLeavesNothingBehind)
{
    ScratchDirectory directory;
    // A write past the file size limit kills the process, as a kill in the middle of the save would.
    const int status = statusOfWritesInAChild(100, [] {
        static_cast<void>(replaceFile("r.qzm", std::string(1000, 'x')));  // killed before it can tell
    });
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ);
    EXPECT_TRUE(currentDirectoryEntries().empty());
}

TEST(ReplaceFile, NextSaveRemovesTheTemporaryFilesOfSavesWhoseProcessIsGone)
{
    ScratchDirectory directory;
    const std::string gone = ".qzm-" + std::to_string(goneProcess()) + "-0.tmp";
    const std::string running = ".qzm-" + std::to_string(getppid()) + "-0.tmp";
    writeWholeFile(gone, "partial");
    writeWholeFile(running, "being written");
    for (const char* name : {".qzm-.tmp", ".qzm-1x-0.tmp", ".qzm-12-.tmp", "qzm-99999999-0.tmp", ".qzm-1-0.tmp.keep"}) {
        writeWholeFile(name, "not ours");
    }
    ASSERT_EQ(replaceFile("r.qzm", "new"), FileError::None);
    EXPECT_EQ(currentDirectoryEntries(), (std::set<std::string>{"r.qzm", running, ".qzm-.tmp", ".qzm-1x-0.tmp", ".qzm-12-.tmp",
                                                         "qzm-99999999-0.tmp", ".qzm-1-0.tmp.keep"}));
}

TEST(ReplaceFile, NewFileTakesTheUmask)
{
    ScratchDirectory directory;
    const mode_t previous = umask(022);
    const FileError error = replaceFile("r.qzm", "x");
    umask(previous);
    ASSERT_EQ(error, FileError::None);
    EXPECT_EQ(std::filesystem::status("r.qzm").permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read | std::filesystem::perms::others_read);
}

}  // namespace
}  // namespace qzm
