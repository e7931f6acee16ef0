// Opening a FIFO: told when it waits for the other end, and never waiting where open(2) would not.
#include "system/open_telling_wait.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace qzm {
namespace {

class Fifo : public ::testing::Test {
protected:
    void SetUp() override
    {
        char directory[] = "/tmp/qzm-fifo.XXXXXX";
        ASSERT_NE(::mkdtemp(directory), nullptr);
        directory_ = directory;
        path_ = directory_ + "/fifo";
        ASSERT_EQ(::mkfifo(path_.c_str(), 0600), 0);
    }
    void TearDown() override
    {
        ::unlink(path_.c_str());
        ::rmdir(directory_.c_str());
    }
    std::string directory_;
    std::string path_;
};

TEST_F(Fifo, WithNobodyAtTheOtherEndTheWaitIsToldThenTheOpenWaitsForThem)
{
    for (const int flags : {O_RDONLY, O_WRONLY | O_CREAT | O_TRUNC}) {
        int told = 0;
        std::thread otherEnd([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            const int descriptor = ::open(path_.c_str(), flags == O_RDONLY ? O_WRONLY : O_RDONLY);
            if (flags == O_RDONLY) {
                EXPECT_EQ(::write(descriptor, "5\n", 2), 2);
            }
            ::close(descriptor);
        });
        const int descriptor = openTellingWait(path_, flags, [&] { ++told; });
        otherEnd.join();
        ASSERT_GE(descriptor, 0) << flags;
        EXPECT_EQ(told, 1) << flags;
        EXPECT_EQ(::fcntl(descriptor, F_GETFL) & O_NONBLOCK, 0) << "the descriptor does not block";
        if (flags == O_RDONLY) {
            char bytes[4] = {};
            EXPECT_EQ(::read(descriptor, bytes, sizeof bytes), 2) << "the first bytes were not waited for";
        }
        ::close(descriptor);
    }
}

TEST_F(Fifo, APipeWhoseWriterHasEndedIsTheEndOfTheFileAtOnceWithoutAWord)
{
    int ends[2] = {-1, -1};
    ASSERT_EQ(::pipe(ends), 0);
    ::close(ends[1]);
    int told = 0;
    const int descriptor = openTellingWait("/proc/self/fd/" + std::to_string(ends[0]), O_RDONLY, [&] { ++told; });
    ::close(ends[0]);
    ASSERT_GE(descriptor, 0);
    char byte = 0;
    EXPECT_EQ(::read(descriptor, &byte, 1), 0);
    EXPECT_EQ(told, 0);
    ::close(descriptor);
}

TEST_F(Fifo, AFileIsOpenedAsOpenWouldWithoutAWord)
{
    int told = 0;
    const std::string file = directory_ + "/file";
    const int written = openTellingWait(file, O_WRONLY | O_CREAT | O_TRUNC, [&] { ++told; });
    ASSERT_GE(written, 0);
    EXPECT_EQ(::write(written, "x", 1), 1);
    ::close(written);
    const int read = openTellingWait(file, O_RDONLY, [&] { ++told; });
    ASSERT_GE(read, 0);
    ::close(read);
    ::unlink(file.c_str());
    EXPECT_EQ(openTellingWait(directory_ + "/none", O_RDONLY, [&] { ++told; }), -1);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(told, 0);
}

}  // namespace
}  // namespace qzm
