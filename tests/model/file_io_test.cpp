#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "model/ipl_reader.h"
#include "model/ipl_writer.h"
#include "tests/support/folder_watch.h"
#include "tests/support/same_bytes.h"
#include "tests/support/temp_folder.h"

namespace vantrel::test {
namespace {

namespace fs = std::filesystem;

std::string Reason(int error) { return std::generic_category().message(error); }

struct SaveResult {
    bool saved = false;
    std::string error;
};

// Runs `save` in a child process that first calls `prepare`, so that limits
// and dropped rights never reach the test itself; the result comes back
// through a pipe. `prepare` returns false if it could not set things up.
SaveResult SaveInChild(const std::function<bool()>& prepare, const std::function<SaveResult()>& save) {
    int pipe[2];
    if (::pipe(pipe) != 0) return {false, "no pipe"};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        if (!prepare()) ::_exit(3);
        const SaveResult result = save();
        const std::string message = std::string(result.saved ? "1" : "0") + result.error;
        ssize_t unused = ::write(pipe[1], message.data(), message.size());
        (void)unused;
        ::_exit(0);
    }
    ::close(pipe[1]);
    std::string message;
    char buffer[512];
    for (ssize_t got; (got = ::read(pipe[0], buffer, sizeof buffer)) > 0;) message.append(buffer, got);
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
    if (message.empty()) return {false, "the child reported nothing"};
    return {message[0] == '1', message.substr(1)};
}

// As a user the permission bits apply to: as root, who writes through them,
// the save runs as "nobody".
bool DropRootRights() { return ::geteuid() != 0 || (::setgid(65534) == 0 && ::setuid(65534) == 0); }

constexpr rlim_t kFileSizeLimit = 4096;

// Writing past the limit then fails with EFBIG instead of ending the process.
bool LimitFileSize(const std::string& tempFolder) {
    std::signal(SIGXFSZ, SIG_IGN);
    ::setenv("TMPDIR", tempFolder.c_str(), 1);  // a temporary file made there would show
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) return false;
    limit.rlim_cur = kFileSizeLimit;
    return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

class FileIoTest : public testing::Test {
public:
    std::string PathOf(const std::string& name) const { return folder_.File(name); }
    std::string Folder() const { return folder_.Root().string(); }

    static void Put(const std::string& path, const std::string& bytes) { WriteWhole(path, bytes); }
    static std::string Get(const std::string& path) { return ReadWhole(path); }

    TempFolder folder_;
};

TEST_F(FileIoTest, ReadsTheBytesAsTheyAre) {
    const std::string bytes = std::string("path\r\n\0\x1a end\r\n", 14) + std::string(200000, 'x');
    Put(PathOf("a.ipl"), bytes);
    std::string got, error;
    ASSERT_TRUE(ReadFileBytes(PathOf("a.ipl"), got, error)) << error;
    EXPECT_SAME_BYTES(bytes, got);
}

TEST_F(FileIoTest, ReadFailuresSayWhy) {
    std::string got = "unchanged", error;
    EXPECT_FALSE(ReadFileBytes(PathOf("missing.ipl"), got, error));
    EXPECT_NE(error.find("missing.ipl"), std::string::npos) << error;
    EXPECT_EQ(got, "unchanged");

    error.clear();
    EXPECT_FALSE(ReadFileBytes(Folder(), got, error));
    EXPECT_FALSE(error.empty());
}

TEST_F(FileIoTest, SaveReplacesTheTargetAndKeepsItsPermissions) {
    const std::string target = PathOf("paths.ipl");
    Put(target, "old content that is longer than the new one");
    ::chmod(target.c_str(), 0640);
    FolderWatch watch(Folder());
    ASSERT_TRUE(watch.Watching());
    std::string error;
    ASSERT_TRUE(SaveFileAtomically(target, "new\r\n", error)) << error;
    EXPECT_EQ(Get(target), "new\r\n");
    // Written beside the target and renamed over it, never in place.
    const std::vector<std::string> created = watch.Created();
    ASSERT_EQ(created.size(), 1u) << testing::PrintToString(created);
    EXPECT_NE(created[0], "paths.ipl");
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(ContentsOf(Folder()).size(), 1u);  // no temporary file left behind
}

TEST_F(FileIoTest, SaveCreatesANewFile) {
    std::string error;
    ASSERT_TRUE(SaveFileAtomically(PathOf("new.ipl"), "abc", error)) << error;
    EXPECT_EQ(Get(PathOf("new.ipl")), "abc");
}

struct FailedSave {
    const char* name;
    // Sets the folder up and returns the target.
    std::function<std::string(FileIoTest&)> prepare;
    enum { InProcess, WithoutRootRights, PastTheFileSizeLimit } how;
    int code;  // the errno whose words the error carries
};
void PrintTo(const FailedSave& c, std::ostream* os) { *os << c.name; }

// Whatever stops a save, the target keeps its old bytes, the folder holds
// exactly what it held before, and the error names the file and the reason.
class FailedSaveTest : public FileIoTest, public testing::WithParamInterface<FailedSave> {};

TEST_P(FailedSaveTest, LeavesTheFolderAsItWasAndSaysWhy) {
    const FailedSave& c = GetParam();
    const std::string target = c.prepare(*this);
    const std::string bytes(4 * kFileSizeLimit, 'n');
    const FolderContents before = ContentsOf(Folder());
    const TempFolder elsewhere;
    const auto save = [&] {
        SaveResult result;
        result.saved = SaveFileAtomically(target, bytes, result.error);
        return result;
    };
    SaveResult result;
    switch (c.how) {
        case FailedSave::InProcess: result = save(); break;
        case FailedSave::WithoutRootRights: result = SaveInChild(DropRootRights, save); break;
        case FailedSave::PastTheFileSizeLimit: {
            FolderWatch watch(Folder());
            ASSERT_TRUE(watch.Watching());
            result = SaveInChild([&] { return LimitFileSize(elsewhere.Root().string()); }, save);
            // The temporary file was made beside the target, and only there.
            const std::vector<std::string> created = watch.Created();
            ASSERT_EQ(created.size(), 1u) << testing::PrintToString(created);
            EXPECT_NE(created[0], fs::path(target).filename().string());
            EXPECT_TRUE(ContentsOf(elsewhere.Root().string()).empty());
            break;
        }
    }
    fs::permissions(Folder(), fs::perms::owner_all, fs::perm_options::add);

    EXPECT_FALSE(result.saved);
    EXPECT_NE(result.error.find(fs::path(target).filename().string()), std::string::npos) << result.error;
    EXPECT_NE(result.error.find(Reason(c.code)), std::string::npos) << result.error;
    EXPECT_SAME_CONTENTS(before, ContentsOf(Folder()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailedSaveTest,
    testing::Values(
        FailedSave{"into_a_missing_folder",
                   [](FileIoTest& t) { return t.PathOf("no/such/folder/paths.ipl"); },
                   FailedSave::InProcess, ENOENT},
        FailedSave{"onto_a_folder",
                   [](FileIoTest& t) {
                       fs::create_directory(t.PathOf("paths.ipl"));
                       WriteWhole(t.PathOf("paths.ipl/inside"), "kept");
                       return t.PathOf("paths.ipl");
                   },
                   FailedSave::InProcess, EISDIR},
        FailedSave{"into_a_read_only_folder",
                   [](FileIoTest& t) {
                       WriteWhole(t.PathOf("paths.ipl"), "old");
                       ::chmod(t.PathOf("paths.ipl").c_str(), 0666);
                       ::chmod(t.Folder().c_str(), 0555);
                       return t.PathOf("paths.ipl");
                   },
                   FailedSave::WithoutRootRights, EACCES},
        FailedSave{"over_a_read_only_file",
                   [](FileIoTest& t) {
                       WriteWhole(t.PathOf("paths.ipl"), "old");
                       ::chmod(t.PathOf("paths.ipl").c_str(), 0444);
                       ::chmod(t.Folder().c_str(), 0777);  // the folder is writable, the file is not
                       return t.PathOf("paths.ipl");
                   },
                   FailedSave::WithoutRootRights, EACCES},
        // Fails halfway through the write, when the temporary file exists.
        FailedSave{"past_the_file_size_limit",
                   [](FileIoTest& t) {
                       WriteWhole(t.PathOf("paths.ipl"), "old");
                       WriteWhole(t.PathOf("other.ipl"), "neighbour");
                       return t.PathOf("paths.ipl");
                   },
                   FailedSave::PastTheFileSizeLimit, EFBIG},
        FailedSave{"of_a_new_file_past_the_file_size_limit",
                   [](FileIoTest& t) { return t.PathOf("paths.ipl"); },
                   FailedSave::PastTheFileSizeLimit, EFBIG}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace vantrel::test
