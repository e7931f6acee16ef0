#include "report/replace_file.hpp"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "report/tests/report_fixtures.hpp"

namespace qzm {
namespace {

using testing::directoryEntries;
using testing::fileContents;
using testing::ScratchDirectory;
using testing::writeFile;

TEST(ReplaceFile, NamesTheFileSystemCannotTakeAreBadFileNames)
{
    ScratchDirectory directory;
    EXPECT_EQ(replaceFile(std::string("a\0b.qzm", 7), "x"), DeviceError::BadFileName);
    EXPECT_EQ(replaceFile(std::string(300, 'n') + ".qzm", "x"), DeviceError::BadFileName);
    EXPECT_TRUE(directoryEntries().empty());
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
    const DeviceError error = replaceFile("r.qzm", "x");
    setrlimit(RLIMIT_NOFILE, &previous);
    EXPECT_EQ(error, DeviceError::TooManyFiles);
    EXPECT_TRUE(directoryEntries().empty());
}

TEST(ReplaceFile, LinkedNameReplacesTheFileLinkedTo)
{
    ScratchDirectory directory;
    std::filesystem::create_directory("kept");
    writeFile("kept/r.qzm", "earlier");
    std::filesystem::create_symlink("kept/r.qzm", "r.qzm");
    ASSERT_EQ(replaceFile("r.qzm", "new"), DeviceError::None);
    EXPECT_TRUE(std::filesystem::is_symlink("r.qzm"));
    EXPECT_EQ(fileContents("kept/r.qzm"), "new");
    EXPECT_EQ(directoryEntries(), (std::set<std::string>{"kept", "r.qzm"}));
}

TEST(ReplaceFile, NewFileTakesTheUmask)
{
    ScratchDirectory directory;
    const mode_t previous = umask(022);
    const DeviceError error = replaceFile("r.qzm", "x");
    umask(previous);
    ASSERT_EQ(error, DeviceError::None);
    EXPECT_EQ(std::filesystem::status("r.qzm").permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read | std::filesystem::perms::others_read);
}

}  // namespace
}  // namespace qzm
