// The atomic save and POSIX permissions: kept on the new file, and a folder
// or file the user may not write refused. Root runs the refusals as "nobody".
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "model/file_folder.h"
#include "model/ipl_writer.h"
#include "tests/model/file_io_fixture.h"

namespace vantrel {
namespace {

// Runs `save` as a user the permissions apply to: as root (who may write
// anywhere) in a child process that has dropped to "nobody".
template <typename Save>
bool SaveAsUnprivileged(Save save) {
    if (::geteuid() != 0) return save();
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
        ::_exit(save() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) <= 1) << "child status " << status;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(FileIoTest, SaveReplacesTheTargetAndKeepsItsPermissions) {
    const std::string target = PathOf("paths.ipl");
    Put(target, "old content that is longer than the new one");
    ::chmod(target.c_str(), 0640);
    std::string error;
    ASSERT_TRUE(SaveFileAtomically(target, "new\r\n", error)) << error;
    EXPECT_EQ(Get(target), "new\r\n");
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(EntriesInFolder(), 1u);  // no temporary file left behind
}

TEST_F(FileIoTest, SaveIntoAReadOnlyFolderLeavesTheTargetWhole) {
    const std::string target = PathOf("paths.ipl");
    Put(target, "old");
    ::chmod(target.c_str(), 0666);
    ::chmod(folder_.c_str(), 0555);
    EXPECT_FALSE(SaveAsUnprivileged([&] {
        std::string error;
        return SaveFileAtomically(target, "new", error) || error.empty();
    }));
    ::chmod(folder_.c_str(), 0755);
    EXPECT_EQ(Get(target), "old");
    EXPECT_EQ(EntriesInFolder(), 1u);
}

TEST_F(FileIoTest, SaveOverAReadOnlyFileIsRefused) {
    const std::string target = PathOf("paths.ipl");
    Put(target, "old");
    ::chmod(target.c_str(), 0444);
    ::chmod(folder_.c_str(), 0777);  // the folder is writable, the file is not
    EXPECT_FALSE(SaveAsUnprivileged([&] {
        std::string error;
        return SaveFileAtomically(target, "new", error) ||
               error.find("paths.ipl") == std::string::npos;
    }));
    EXPECT_EQ(Get(target), "old");
    EXPECT_EQ(EntriesInFolder(), 1u);
}

// A backslash is an ordinary letter of a POSIX file name.
TEST(FolderOfPosix, BackslashIsNoSeparator) {
    EXPECT_EQ(FolderOf("a\\b.ipl"), ".");
    EXPECT_EQ(FolderOf("/game/a\\b.ipl"), "/game");
}

}  // namespace
}  // namespace vantrel
