#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "model/ipl_reader.h"
#include "model/ipl_writer.h"

namespace vantrel::test {
namespace {

namespace fs = std::filesystem;

class FileIoTest : public testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("vantrel-file-io-" + std::to_string(::getpid()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override {
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(folder_);
    }

    std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }

    static void Put(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string Get(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::size_t EntriesInFolder() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder_), {}));
    }
    // Runs `save` as a user the permissions apply to: as root (who may write
    // anywhere) in a child process that has dropped to "nobody".
    template <typename Save>
    static bool SaveAsUnprivileged(Save save) {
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

    fs::path folder_;
};

TEST_F(FileIoTest, ReadsTheBytesAsTheyAre) {
    const std::string bytes = std::string("path\r\n\0\x1a end\r\n", 14) + std::string(200000, 'x');
    Put(PathOf("a.ipl"), bytes);
    std::string got, error;
    ASSERT_TRUE(ReadFileBytes(PathOf("a.ipl"), got, error)) << error;
    EXPECT_EQ(got, bytes);
}

TEST_F(FileIoTest, ReadFailuresSayWhy) {
    std::string got = "unchanged", error;
    EXPECT_FALSE(ReadFileBytes(PathOf("missing.ipl"), got, error));
    EXPECT_NE(error.find("missing.ipl"), std::string::npos) << error;
    EXPECT_EQ(got, "unchanged");

    error.clear();
    EXPECT_FALSE(ReadFileBytes(folder_.string(), got, error));
    EXPECT_FALSE(error.empty());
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

TEST_F(FileIoTest, SaveCreatesANewFile) {
    std::string error;
    ASSERT_TRUE(SaveFileAtomically(PathOf("new.ipl"), "abc", error)) << error;
    EXPECT_EQ(Get(PathOf("new.ipl")), "abc");
}

TEST_F(FileIoTest, SaveIntoAMissingFolderFailsAndSaysWhy) {
    std::string error;
    EXPECT_FALSE(SaveFileAtomically(PathOf("no/such/folder/paths.ipl"), "abc", error));
    EXPECT_NE(error.find("paths.ipl"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(PathOf("no")));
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

TEST_F(FileIoTest, SaveOverAFolderIsRefused) {
    fs::create_directory(PathOf("sub"));
    std::string error;
    EXPECT_FALSE(SaveFileAtomically(PathOf("sub"), "new", error));
    EXPECT_TRUE(fs::is_directory(PathOf("sub")));
}

}  // namespace
}  // namespace vantrel::test
