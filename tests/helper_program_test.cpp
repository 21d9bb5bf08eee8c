// Finding the helper programs: beside the running program, or in an
// installed tree's helper folder only while no other user can change it.
#include "platform/helper_program.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace {

// An unpacked tree: TOP/bin/rownania-cli and TOP/libexec/rownania/rownania-plot.
class UnpackedTree : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/rownania-tree-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        top = pattern;
        for (const std::string& folder : {top + "/bin", top + "/libexec", top + "/libexec/rownania"})
            ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
        ASSERT_EQ(::chmod(top.c_str(), 0755), 0);
        program = top + "/bin/rownania-cli";
        installed = top + "/libexec/rownania/rownania-plot";
        executable(program);
        executable(installed);
    }
    void TearDown() override { std::system(("chmod -R u+rwx '" + top + "'; rm -rf '" + top + "'").c_str()); }

    static void executable(const std::string& path) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0755);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, "#!/bin/sh\n", 10), 10);
        ::close(fd);
        ASSERT_EQ(::chmod(path.c_str(), 0755), 0);
    }

    std::string found() { return FindHelperProgramFrom(program, "rownania-plot"); }

    std::string top, program, installed;
};

TEST_F(UnpackedTree, HelperFolderOfAClosedTreeIsUsed) { EXPECT_EQ(found(), installed); }

// Any folder from the helper's up to the tree's top that another user could
// write to, or that another user owns, makes the helper folder untrusted.
TEST_F(UnpackedTree, HelperFolderOthersCanChangeIsRefused) {
    const bool root = ::geteuid() == 0;
    const struct {
        const char* what;
        std::string path;
        mode_t mode;  // 0: chown to another user instead (root only)
    } cases[] = {
        {"top writable by all", top, 0777},
        {"top sticky and writable by all, as /tmp", top, 01777},
        {"libexec writable by all", top + "/libexec", 0777},
        {"helper folder writable by all", top + "/libexec/rownania", 0777},
        {"helper itself writable by all", installed, 0777},
        {"helper folder of another user", top + "/libexec/rownania", 0},
        {"top of another user", top, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        struct stat before {};
        ASSERT_EQ(::stat(c.path.c_str(), &before), 0);
        if (c.mode != 0) {
            ASSERT_EQ(::chmod(c.path.c_str(), c.mode), 0);
        } else if (root) {
            ASSERT_EQ(::chown(c.path.c_str(), 65534, 65534), 0);
        } else {
            continue;  // only root can give a folder away
        }
        EXPECT_FALSE(OnlyUserOrRootCanChange(c.path));
        EXPECT_NE(found(), installed);
        ASSERT_EQ(::chown(c.path.c_str(), before.st_uid, before.st_gid), 0);
        ASSERT_EQ(::chmod(c.path.c_str(), before.st_mode & 07777), 0);
        EXPECT_EQ(found(), installed);
    }
}

// A helper beside the program (a build folder) comes first, but not from a
// folder that every user may write to, such as /tmp.
TEST_F(UnpackedTree, HelperBesideTheProgramOnlyFromAClosedFolder) {
    const std::string beside = top + "/bin/rownania-plot";
    executable(beside);
    EXPECT_EQ(found(), beside);
    ASSERT_EQ(::chmod((top + "/bin").c_str(), 01777), 0);
    EXPECT_EQ(found(), installed);
}

TEST(HelperProgram, AbsentHelperIsNotFoundBesideOrInTheTree) {
    EXPECT_EQ(FindHelperProgramFrom("/nonexistent/bin/rownania-cli", "rownania-nothing"), "");
}

}  // namespace
