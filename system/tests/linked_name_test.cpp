// Following a symbolic link as the kernel's protected_symlinks would, whatever the system has set.
#include "system/linked_name.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "testing/files.hpp"

namespace qzm {
namespace {

namespace fs = std::filesystem;
using test::anotherUser;

TEST(FollowLinks, ALinkOfAnotherUserInASharedFolderIsNotFollowedUnlessTheFolderIsTheirs)
{
    struct Case {
        const char* what;
        mode_t folderMode;
        bool folderOfTheLinksOwner;
        bool followed;
    };
    const Case cases[] = {
        {"sticky and writable by everyone", 01777, false, false},
        {"sticky and writable by everyone, the link owner's", 01777, true, true},
        {"writable by everyone, not sticky", 0777, false, true},
        {"sticky, writable by its group only", 01775, false, true},
    };
    for (const Case& c : cases) {
        test::ScratchDirectory scratch;
        test::writeWholeFile("target", "kept");
        fs::create_directory("folder");
        ASSERT_EQ(::chmod("folder", c.folderMode), 0);
        if (!test::makeLinkOwnedBy(fs::absolute("target"), "folder/r.qzm", anotherUser)) {
            GTEST_SKIP() << "only a superuser can plant a link as another user";
        }
        if (c.folderOfTheLinksOwner) {
            ASSERT_EQ(::chown("folder", anotherUser, static_cast<gid_t>(-1)), 0);
        }
        const std::optional<LinkedName> linked = followLinks("folder/r.qzm");
        EXPECT_EQ(linked.has_value(), c.followed) << c.what;
        if (linked) {
            EXPECT_EQ(linked->path, fs::absolute("target").string()) << c.what;
            EXPECT_EQ(linked->openFlags, O_NOFOLLOW) << c.what;
        }
    }
}

TEST(FollowLinks, EveryLinkOfAChainIsJudgedInItsOwnFolder)
{
    test::ScratchDirectory scratch;
    test::writeWholeFile("target", "kept");
    test::makeSharedFolder("shared");
    if (!test::makeLinkOwnedBy("../target", "shared/planted", anotherUser)) {
        GTEST_SKIP() << "only a superuser can plant a link as another user";
    }
    fs::create_symlink("shared/planted", "mine");
    EXPECT_EQ(followLinks("mine"), std::nullopt);

    fs::create_symlink("../target", "shared/own");
    fs::create_symlink("shared/own", "also-mine");
    const std::optional<LinkedName> linked = followLinks("also-mine");
    ASSERT_TRUE(linked);
    EXPECT_TRUE(fs::equivalent(linked->path, "target")) << linked->path;
}

TEST(FollowLinks, NamesThatAreNoLinksAndLinksToNoFileAreTheirOwnEnd)
{
    test::ScratchDirectory scratch;
    fs::create_symlink("new/file", "dangling");
    for (const auto& [name, end] : {std::pair{"plain", "plain"}, std::pair{"dangling", "./new/file"}}) {
        const std::optional<LinkedName> linked = followLinks(name);
        ASSERT_TRUE(linked) << name;
        EXPECT_EQ(linked->path, end);
        EXPECT_EQ(linked->openFlags, O_NOFOLLOW);
    }
}

// /dev/stdout and a shell's >(...) lead to a link of /proc that names no path: the open follows it.
TEST(FollowLinks, AChainEndingAtADescriptorOfProcIsOpenedThroughIt)
{
    test::ScratchDirectory scratch;
    int ends[2] = {};
    ASSERT_EQ(::pipe(ends), 0);
    fs::create_symlink("/proc/self/fd/" + std::to_string(ends[1]), "out");
    const std::optional<LinkedName> linked = followLinks("out");
    ASSERT_TRUE(linked);
    EXPECT_EQ(linked->openFlags, 0);
    const int opened = ::open(linked->path.c_str(), O_WRONLY | linked->openFlags);
    ASSERT_GE(opened, 0);
    EXPECT_EQ(::write(opened, "x", 1), 1);
    char got = 0;
    EXPECT_EQ(::read(ends[0], &got, 1), 1);
    EXPECT_EQ(got, 'x');
    for (const int descriptor : {opened, ends[0], ends[1]}) {
        ::close(descriptor);
    }
}

}  // namespace
}  // namespace qzm
