// The atomic save on POSIX: permissions kept on the new file, the temporary
// file made beside the target, and the failures that need a child process
// (rights dropped from root, a file size limit) without touching the test.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "model/ipl_reader.h"
#include "model/ipl_writer.h"
#include "tests/model/file_io_fixture.h"
#include "tests/support/folder_watch.h"
#include "tests/support/temp_folder.h"

namespace vantrel::test {
namespace {

namespace fs = std::filesystem;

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

SaveResult WithoutRootRights(FileIoTest&, const std::function<SaveResult()>& save) {
    return SaveInChild(DropRootRights, save);
}

constexpr rlim_t kFileSizeLimit = kSavedBytes / 4;

// Writing past the limit then fails with EFBIG instead of ending the process.
bool LimitFileSize(const std::string& tempFolder) {
    std::signal(SIGXFSZ, SIG_IGN);
    ::setenv("TMPDIR", tempFolder.c_str(), 1);  // a temporary file made there would show
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) return false;
    limit.rlim_cur = kFileSizeLimit;
    return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

// Fails halfway through the write, when the temporary file exists: it was
// made beside the target, and only there.
SaveResult PastTheFileSizeLimit(FileIoTest& t, const std::function<SaveResult()>& save) {
    const TempFolder elsewhere;
    FolderWatch watch(t.Folder());
    EXPECT_TRUE(watch.Watching());
    const SaveResult result = SaveInChild([&] { return LimitFileSize(elsewhere.Root().string()); }, save);
    const std::vector<std::string> created = watch.Created();
    EXPECT_EQ(created.size(), 1u) << testing::PrintToString(created);
    for (const std::string& name : created) EXPECT_NE(name, "paths.ipl");
    EXPECT_TRUE(ContentsOf(elsewhere.Root().string()).empty());
    return result;
}

// Where the folder takes no new file, the save writes the target in place;
// failing there, past the file size limit, it puts the old bytes back.
SaveResult InPlacePastTheFileSizeLimit(FileIoTest& t, const std::function<SaveResult()>& save) {
    const TempFolder elsewhere;
    return SaveInChild([&] { return LimitFileSize(elsewhere.Root().string()) && DropRootRights(); }, save);
}

TEST_F(FileIoTest, SaveReplacesTheTargetBesideItAndKeepsItsPermissions) {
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
    EXPECT_EQ(EntriesInFolder(), 1u);  // no temporary file left behind
}

// A writable file in a folder that takes no new file (a game installed
// read-only, the file made writable) is written in place.
TEST_F(FileIoTest, SaveWritesInPlaceWhereTheFolderTakesNoNewFile) {
    const std::string target = PathOf("paths.ipl");
    Put(target, "old content that is longer than the new one");
    ::chmod(target.c_str(), 0666);
    ::chmod(Folder().c_str(), 0555);
    struct stat before {};
    ASSERT_EQ(::stat(target.c_str(), &before), 0);
    const SaveResult result = SaveInChild(DropRootRights, [&] {
        SaveResult r;
        r.saved = SaveFileAtomically(target, "new\r\n", r.error);
        return r;
    });
    ::chmod(Folder().c_str(), 0755);
    EXPECT_TRUE(result.saved) << result.error;
    EXPECT_EQ(Get(target), "new\r\n");
    struct stat after {};
    ASSERT_EQ(::stat(target.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);  // the same file, not a new one
    EXPECT_EQ(after.st_mode & 0777, 0666u);
    EXPECT_EQ(EntriesInFolder(), 1u);
}

struct LinkCase {
    const char* name;
    // Makes links in `links` that lead to `target`; returns the one to save over.
    std::function<std::string(const std::string& links, const std::string& target)> make;
};
void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

class SaveOverLinkTest : public FileIoTest, public testing::WithParamInterface<LinkCase> {};

// Saving over a link writes the file it leads to, beside that file, and the
// link stays a link to it.
TEST_P(SaveOverLinkTest, WritesTheFileItLeadsTo) {
    const std::string links = PathOf("links");
    const std::string files = PathOf("files");
    fs::create_directory(links);
    fs::create_directory(files);
    const std::string target = files + "/paths.ipl";
    Put(target, "old");
    ::chmod(target.c_str(), 0640);
    const std::string link = GetParam().make(links, target);
    std::map<std::string, std::string> linked;
    for (const auto& entry : fs::directory_iterator(links)) {
        linked[entry.path().filename().string()] = fs::read_symlink(entry.path()).string();
    }

    std::string error;
    ASSERT_TRUE(SaveFileAtomically(link, "new\r\n", error)) << error;
    EXPECT_EQ(Get(target), "new\r\n");
    for (const auto& [name, to] : linked) {
        const fs::path at = fs::path(links) / name;
        ASSERT_TRUE(fs::is_symlink(fs::symlink_status(at))) << name;
        EXPECT_EQ(fs::read_symlink(at).string(), to) << name;
    }
    EXPECT_EQ(ContentsOf(files).size(), 1u);  // nothing left beside the file
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

INSTANTIATE_TEST_SUITE_P(
    Posix, SaveOverLinkTest,
    testing::Values(
        LinkCase{"absolute",
                 [](const std::string& links, const std::string& target) {
                     fs::create_symlink(target, links + "/paths.ipl");
                     return links + "/paths.ipl";
                 }},
        LinkCase{"relative",
                 [](const std::string& links, const std::string&) {
                     fs::create_symlink("../files/paths.ipl", links + "/paths.ipl");
                     return links + "/paths.ipl";
                 }},
        LinkCase{"through_a_second_link",
                 [](const std::string& links, const std::string&) {
                     fs::create_symlink("../files/paths.ipl", links + "/second.ipl");
                     fs::create_symlink("second.ipl", links + "/paths.ipl");
                     return links + "/paths.ipl";
                 }}),
    [](const auto& info) { return info.param.name; });

// Root saving a user's file leaves it that user's, with its mode.
TEST_F(FileIoTest, SaveAsRootKeepsTheOwnerAndMode) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file another owner";
    const std::string target = PathOf("paths.ipl");
    Put(target, "old");
    ASSERT_EQ(::chown(target.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(target.c_str(), 0604), 0);
    std::string error;
    ASSERT_TRUE(SaveFileAtomically(target, "new", error)) << error;
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 65534u);
    EXPECT_EQ(info.st_gid, 65534u);
    EXPECT_EQ(info.st_mode & 07777, 0604u);
    EXPECT_EQ(Get(target), "new");
}

// Devices have no size: the read stops at the bound.
TEST_F(FileIoTest, ReadStopsAnEndlessInputAtTheBound) {
    std::string got = "unchanged", error;
    EXPECT_FALSE(ReadFileBytes("/dev/zero", got, error));
    EXPECT_EQ(got, "unchanged");
    EXPECT_NE(error.find("/dev/zero"), std::string::npos) << error;
    EXPECT_NE(error.find("larger than 256 MB"), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Posix, FailedSaveTest,
    testing::Values(
        FailedSave{"of_a_new_file_into_a_read_only_folder",
                   [](FileIoTest& t) {
                       WriteWhole(t.PathOf("other.ipl"), "neighbour");
                       ::chmod(t.Folder().c_str(), 0555);
                       return t.PathOf("paths.ipl");
                   },
                   EACCES, WithoutRootRights},
        FailedSave{"over_a_read_only_file_in_a_read_only_folder",
                   [](FileIoTest& t) {
                       WriteWhole(t.PathOf("paths.ipl"), "old");
                       ::chmod(t.PathOf("paths.ipl").c_str(), 0444);
                       ::chmod(t.Folder().c_str(), 0555);
                       return t.PathOf("paths.ipl");
                   },
                   EACCES, WithoutRootRights},
        FailedSave{"in_place_past_the_file_size_limit",
                   [](FileIoTest& t) {
                       WriteWhole(t.PathOf("paths.ipl"), "old");
                       ::chmod(t.PathOf("paths.ipl").c_str(), 0666);
                       ::chmod(t.Folder().c_str(), 0555);
                       return t.PathOf("paths.ipl");
                   },
                   EFBIG, InPlacePastTheFileSizeLimit},
        FailedSave{"over_a_read_only_file",
                   [](FileIoTest& t) {
                       WriteWhole(t.PathOf("paths.ipl"), "old");
                       ::chmod(t.PathOf("paths.ipl").c_str(), 0444);
                       ::chmod(t.Folder().c_str(), 0777);  // the folder is writable, the file is not
                       return t.PathOf("paths.ipl");
                   },
                   EACCES, WithoutRootRights},
        FailedSave{"past_the_file_size_limit",
                   [](FileIoTest& t) {
                       WriteWhole(t.PathOf("paths.ipl"), "old");
                       WriteWhole(t.PathOf("other.ipl"), "neighbour");
                       return t.PathOf("paths.ipl");
                   },
                   EFBIG, PastTheFileSizeLimit},
        FailedSave{"of_a_new_file_past_the_file_size_limit",
                   [](FileIoTest& t) { return t.PathOf("paths.ipl"); }, EFBIG, PastTheFileSizeLimit}),
    [](const auto& info) { return info.param.name; });

// A backslash is an ordinary letter of a POSIX file name.
INSTANTIATE_TEST_SUITE_P(Posix, FolderOfTest,
                         testing::Values(FolderCase{"a\\b.ipl", "."}, FolderCase{"/game/a\\b.ipl", "/game"}));

}  // namespace
}  // namespace vantrel::test
