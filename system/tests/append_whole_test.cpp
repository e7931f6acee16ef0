#include "system/append_whole.hpp"

#include <cerrno>
#include <csignal>
#include <string>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "testing/files.hpp"

namespace qzm {
namespace {

using test::FileSizeLimit;
using test::readWholeFile;
using test::ScratchDirectory;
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
    const pid_t child = fork();
    if (child == 0) {
        rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        rlimit small{3500, 3500};
        setrlimit(RLIMIT_FSIZE, &small);
        signal(SIGXFSZ, SIG_DFL);
        const int fd = openForAppending("f.csv");
        for (int i = 0; i < 10; ++i) {
            (void)appendWhole(fd, block);
        }
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "status " << status;
    EXPECT_EQ(readWholeFile("f.csv"), block + block + block);
}

}  // namespace
}  // namespace qzm
