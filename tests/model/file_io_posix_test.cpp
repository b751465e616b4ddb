// The atomic save on POSIX: permissions kept on the new file, the temporary
// file made beside the target, and the failures that need a child process
// (rights dropped from root, a file size limit) without touching the test.
#include <gtest/gtest.h>

#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "model/file_folder.h"
#include "model/ipl_reader.h"
#include "model/ipl_writer.h"
#include "model/recovery.h"
#include "tests/model/file_io_fixture.h"
#include "tests/support/folder_watch.h"
#include "tests/support/same_bytes.h"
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

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// The bytes of address space this process has mapped.
rlim_t AddressSpaceInUse() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmSize:", 0) == 0) return std::stoull(line.substr(7)) * 1024;
    }
    return 0;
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

// Fails halfway through the write: the temporary file was made beside the
// target (in TMPDIR nothing shows), and is gone.
SaveResult PastTheFileSizeLimit(FileIoTest& t, const std::function<SaveResult()>& save) {
    const TempFolder elsewhere;
    FolderWatch watch(t.Folder());
    EXPECT_TRUE(watch.Watching());
    const SaveResult result = SaveInChild([&] { return LimitFileSize(elsewhere.Root().string()); }, save);
    // The file has no name while it is written (nothing for the watch to see)
    // where the system allows that, else one of its own.
    const std::vector<std::string> created = watch.Created();
    EXPECT_LE(created.size(), 1u) << testing::PrintToString(created);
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
    const std::string data = DataFolder();
    const SaveResult result = SaveInChild(DropRootRights, [&] {
        SaveResult r;
        r.saved = SaveFile(target, "new\r\n", data, r.error);
        return r;
    });
    EXPECT_TRUE(result.saved) << result.error;
    EXPECT_EQ(Get(target), "new\r\n");
    struct stat after {};
    ASSERT_EQ(::stat(target.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);  // the same file, not a new one
    EXPECT_EQ(after.st_mode & 0777, 0666u);
    EXPECT_EQ(EntriesInFolder(), 1u);
    EXPECT_EQ(RecoveryCopies(), 0u) << "the finished write removes its recovery copy";

    // Without a data folder for the old contents, writing in place is refused.
    const SaveResult refused = SaveInChild(DropRootRights, [&] {
        SaveResult r;
        r.saved = SaveFile(target, "newer\r\n", std::string(), r.error);
        return r;
    });
    ::chmod(Folder().c_str(), 0755);
    EXPECT_FALSE(refused.saved);
    EXPECT_NE(refused.error.find("no data folder"), std::string::npos) << refused.error;
    EXPECT_EQ(Get(target), "new\r\n");
}

// Killed halfway through writing in place (past a file size limit, by
// SIGXFSZ), a save leaves the file part new; the recovery copy names it, a
// save over it is refused until it is settled, and restoring puts the old
// bytes back into the same file.
TEST_F(FileIoTest, AnInPlaceSaveKilledHalfwayCanBeUndone) {
    const std::string target = PathOf("paths.ipl");
    const std::string old(kSavedBytes / 8, 'o');
    Put(target, old);
    ::chmod(target.c_str(), 0666);
    ::chmod(Folder().c_str(), 0555);
    const std::string data = DataFolder();
    const pid_t child = ::fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit limit{kSavedBytes / 4, kSavedBytes / 4};
        if (DropRootRights() && ::setrlimit(RLIMIT_FSIZE, &limit) == 0) {
            std::string error;
            SaveFile(target, std::string(kSavedBytes, 'n'), data, error);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ::chmod(Folder().c_str(), 0755);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "status " << status;
    EXPECT_EQ(Get(target), std::string(kSavedBytes / 4, 'n')) << "cut where the kill came";

    const std::optional<InterruptedSave> found = FindInterruptedSave(data, target);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->target, target);
    ASSERT_EQ(FindInterruptedSaves(data).size(), 1u);
    std::string error;
    EXPECT_FALSE(SaveFile(target, "new", data, error));
    EXPECT_NE(error.find("did not finish"), std::string::npos) << error;

    struct stat before {};
    ::stat(target.c_str(), &before);
    ASSERT_TRUE(RestoreInterruptedSave(*found, error)) << error;
    EXPECT_SAME_BYTES(old, Get(target));
    struct stat after {};
    ::stat(target.c_str(), &after);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(RecoveryCopies(), 0u);
    EXPECT_FALSE(FindInterruptedSave(data, target));
    EXPECT_TRUE(SaveFile(target, "new", data, error)) << error;
}

// Kills an in-place save of `target` halfway through (past a file size limit)
// as a user the permission bits apply to; true when it was killed so.
bool TearInPlaceSave(const std::string& target, const std::string& data) {
    const pid_t child = ::fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit limit{kSavedBytes / 4, kSavedBytes / 4};
        if (DropRootRights() && ::setrlimit(RLIMIT_FSIZE, &limit) == 0) {
            std::string error;
            SaveFile(target, std::string(kSavedBytes, 'n'), data, error);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ;
}

// A recovery copy names the file by device and inode as well as by path: a
// file renamed over the path since (a checkout, another editor) is never
// written over, and the file that was torn is found by another of its names.
TEST_F(FileIoTest, ARecoveryCopyFollowsTheFileNotThePath) {
    const std::string target = PathOf("paths.ipl");
    const std::string sibling = PathOf("sibling.ipl");
    const std::string old(kSavedBytes / 8, 'o');
    Put(target, old);
    ::chmod(target.c_str(), 0666);
    ::chmod(Folder().c_str(), 0777);
    ASSERT_EQ(::link(target.c_str(), sibling.c_str()), 0);  // so the save writes in place
    const std::string data = DataFolder();
    ASSERT_TRUE(TearInPlaceSave(target, data));
    ::chmod(Folder().c_str(), 0755);
    ASSERT_EQ(Get(sibling), std::string(kSavedBytes / 4, 'n')) << "torn, under both names";

    // The copy is its owner's alone.
    struct stat folder {}, copy {};
    ASSERT_EQ(::stat((data + "/recovery").c_str(), &folder), 0);
    ASSERT_EQ(FindInterruptedSaves(data).size(), 1u);
    ASSERT_EQ(::stat(FindInterruptedSaves(data)[0].copy.c_str(), &copy), 0);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    EXPECT_EQ(copy.st_mode & 0777, 0600u);

    // Another file renamed over the path.
    Put(PathOf("checked-out"), "another file");
    ASSERT_EQ(::rename(PathOf("checked-out").c_str(), target.c_str()), 0);
    const std::vector<InterruptedSave> all = FindInterruptedSaves(data);
    ASSERT_EQ(all.size(), 1u) << "the copy stays for the torn file";
    EXPECT_FALSE(all[0].sameFile);
    const std::optional<InterruptedSave> byPath = FindInterruptedSave(data, target);
    ASSERT_TRUE(byPath);
    EXPECT_FALSE(byPath->sameFile);
    std::string error;
    EXPECT_FALSE(RestoreInterruptedSave(*byPath, error));
    EXPECT_NE(error.find("another file has taken its name"), std::string::npos) << error;
    EXPECT_EQ(Get(target), "another file");
    // A save of the new file is no save of the torn one: it goes ahead, in
    // place too (the new file has a link of its own), keeping the torn one's copy.
    ASSERT_EQ(::link(target.c_str(), PathOf("new-file-link").c_str()), 0);
    EXPECT_TRUE(SaveFile(target, "the new file saved", data, error)) << error;
    EXPECT_EQ(Get(PathOf("new-file-link")), "the new file saved");

    // The torn file, by its other name: found, and put back there.
    const std::optional<InterruptedSave> bySibling = FindInterruptedSave(data, sibling);
    ASSERT_TRUE(bySibling);
    EXPECT_TRUE(bySibling->sameFile);
    EXPECT_EQ(bySibling->target, sibling);
    EXPECT_FALSE(SaveFile(sibling, "new", data, error)) << "the torn file waits to be settled";
    ASSERT_TRUE(RestoreInterruptedSave(*bySibling, error)) << error;
    EXPECT_SAME_BYTES(old, Get(sibling));
    EXPECT_EQ(Get(target), "the new file saved");
    EXPECT_EQ(RecoveryCopies(), 0u);
}

// Copies written before the file's identity was recorded still match by path.
TEST_F(FileIoTest, AnOlderCopyWithoutTheFilesIdentityMatchesByPath) {
    const std::string target = PathOf("paths.ipl");
    const std::string data = DataFolder();
    fs::create_directories(data + "/recovery");
    Put(target, "torn");
    const std::string v1 = "vantrel recovery copy 1\ntarget " + std::to_string(target.size()) + " " + target +
                           "\nnew 3 " + std::to_string(ContentDigest("new")) + "\nold 3\nold";
    Put(data + "/recovery/" + RecoveryCopyName(target), v1);
    const std::optional<InterruptedSave> found = FindInterruptedSave(data, target);
    ASSERT_TRUE(found);
    EXPECT_TRUE(found->sameFile);
    std::string error;
    ASSERT_TRUE(RestoreInterruptedSave(*found, error)) << error;
    EXPECT_EQ(Get(target), "old");
}

// A copy whose save finished after all, or never began to write, costs
// nothing: it is removed without a word.
TEST_F(FileIoTest, CopiesOfSavesThatFinishedAreRemovedQuietly) {
    const std::string target = PathOf("paths.ipl");
    const std::string data = DataFolder();
    fs::create_directories(data + "/recovery");
    for (const char* now : {"old", "new"}) {
        Put(target, now);
        RecoveryRecord record{target, "old", 3, ContentDigest("new"), {}};
        Put(data + "/recovery/" + RecoveryCopyName(target), EncodeRecoveryRecord(record));
        EXPECT_TRUE(FindInterruptedSaves(data).empty()) << now;
        EXPECT_EQ(RecoveryCopies(), 0u) << now;
    }
    Put(target, "nix");
    Put(data + "/recovery/" + RecoveryCopyName(target),
        EncodeRecoveryRecord({target, "old", 3, ContentDigest("new"), {}}));
    EXPECT_EQ(FindInterruptedSaves(data).size(), 1u) << "neither old nor new: torn";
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

// Devices and FIFOs are no path files: refused before they are opened, so
// neither an endless device nor a FIFO without a writer holds the read up.
TEST_F(FileIoTest, ReadRefusesWhatIsNoRegularFile) {
    const std::string fifo = PathOf("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    struct Case {
        std::string path;
        const char* kind;
    };
    for (const Case& c : {Case{"/dev/zero", "a character device"}, Case{fifo, "a FIFO"}}) {
        // In a child: a read stuck on the FIFO ends by the alarm, not by the test's timeout.
        const SaveResult result = SaveInChild([] { return ::alarm(10), true; },
                                              [&] {
                                                  SaveResult r;
                                                  std::string got = "unchanged";
                                                  r.saved = ReadFileBytes(c.path, got, r.error) || got != "unchanged";
                                                  return r;
                                              });
        EXPECT_FALSE(result.saved) << c.path;
        EXPECT_EQ(result.error, "Cannot read " + c.path + ": it is " + c.kind + ", not a regular file.");
    }
}

// A file of terabytes (sparse, so it costs no disk) is refused by its size,
// before anything is read: in a child whose memory could not hold the bound.
TEST_F(FileIoTest, ReadRefusesATerabyteFileWithoutReadingIt) {
    const std::string huge = PathOf("huge.ipl");
    { std::ofstream(FromUtf8(huge), std::ios::binary); }
    std::error_code ec;
    fs::resize_file(FromUtf8(huge), std::uintmax_t{4} << 40, ec);
    if (ec) GTEST_SKIP() << "no sparse file of 4 TB here: " << ec.message();
    const SaveResult result = SaveInChild(
        [] {
            // Room for the test's own needs, not for 256 MB more.
            rlimit limit{};
            return ::getrlimit(RLIMIT_AS, &limit) == 0 &&
                   (kAddressSanitizer || (limit.rlim_cur = AddressSpaceInUse() + (64u << 20),
                                          ::setrlimit(RLIMIT_AS, &limit) == 0));
        },
        [&] {
            SaveResult r;
            std::string bytes;
            r.saved = ReadFileBytes(huge, bytes, r.error);
            return r;
        });
    EXPECT_FALSE(result.saved);
    EXPECT_EQ(result.error, TooLargeMessage(huge));
}

// A new file gets what the umask leaves of 0666, never the 0600 of the
// temporary file or any other file's mode.
TEST_F(FileIoTest, ANewFileTakesTheModeTheUmaskGives) {
    struct Case {
        mode_t umask;
        mode_t mode;
    };
    for (const Case c : {Case{022, 0644}, Case{002, 0664}, Case{077, 0600}}) {
        const std::string target = PathOf("new-" + std::to_string(c.umask) + ".ipl");
        const mode_t saved = ::umask(c.umask);
        std::string error;
        const bool ok = SaveFileAtomically(target, "new", error);
        ::umask(saved);
        ASSERT_TRUE(ok) << error;
        struct stat info {};
        ASSERT_EQ(::stat(target.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, c.mode) << "umask " << std::oct << c.umask;
    }
}

// Killed while it writes (past a file size limit, by SIGXFSZ), a save leaves
// the target whole and no file of its own: its file had no name yet.
TEST_F(FileIoTest, AKilledSaveLeavesNoFileOfItsOwn) {
    const std::string target = PathOf("paths.ipl");
    Put(target, "old");
    Put(PathOf("other.ipl"), "neighbour");
    const pid_t child = ::fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit limit{kSavedBytes / 4, kSavedBytes / 4};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::string error;
        SaveFileAtomically(target, std::string(kSavedBytes, 'n'), error);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "status " << status;
    EXPECT_SAME_CONTENTS((FolderContents{{"other.ipl", "neighbour"}, {"paths.ipl", "old"}}), ContentsOf(Folder()));
}

// Runs `save` in a child traced by this process and kills it (SIGKILL) as it
// enters the first system call for which `stop` says so, given the call's
// number and how many calls came before. False if the child could not be
// traced or finished first.
bool KillAt(const std::function<void()>& save, const std::function<bool(long call, int before)>& stop) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(3);
        ::raise(SIGSTOP);
        save();
        ::_exit(0);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFSTOPPED(status)) return false;
    ::ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    bool killed = false;
    int deliver = 0;
    int calls = 0;
    while (!killed && ::ptrace(PTRACE_SYSCALL, child, nullptr, deliver) == 0) {
        deliver = 0;
        if (::waitpid(child, &status, 0) != child || !WIFSTOPPED(status)) return false;
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            deliver = WSTOPSIG(status);  // a signal of its own: passed on
            continue;
        }
        __ptrace_syscall_info info{};
        if (::ptrace(PTRACE_GET_SYSCALL_INFO, child, sizeof info, &info) <= 0 || info.op != PTRACE_SYSCALL_INFO_ENTRY) {
            continue;
        }
        if (stop(static_cast<long>(info.entry.nr), calls++)) killed = ::kill(child, SIGKILL) == 0;
    }
    while (::waitpid(child, &status, 0) == child && !WIFEXITED(status) && !WIFSIGNALED(status)) {
    }
    return killed;
}

bool KillAtRename(const std::function<void()>& save) {
    return KillAt(save, [](long call, int) { return call == SYS_rename || call == SYS_renameat || call == SYS_renameat2; });
}

// A save killed before any one of its system calls, in turn, by the way of
// the rename and by the way of writing in place (the file has a second name):
// the file is then the old one or the new one, or the interrupted save is
// found and putting the old file back gives the old bytes; and the next save
// leaves nothing behind in either folder.
TEST_F(FileIoTest, ASaveKilledAtAnyStepLosesNothing) {
    const std::string target = PathOf("paths.ipl");
    std::string old, fresh;
    for (int i = 0; i < 6000; ++i) old += "old line " + std::to_string(i) + "\r\n";
    for (int i = 0; i < 9000; ++i) fresh += "new line " + std::to_string(i) + "\r\n";
    const std::string data = DataFolder();
    for (const bool inPlace : {false, true}) {
        SCOPED_TRACE(inPlace ? "in place" : "by rename");
        Put(target, old);
        if (inPlace) fs::create_hard_link(target, PathOf("second-name.ipl"));
        int torn = 0, kills = 0;
        for (int step = 0;; ++step) {
            Put(target, old);  // the same file: the second name stays
            fs::remove_all(data + "/recovery");
            const bool killed = KillAt(
                [&] {
                    std::string error;
                    SaveFile(target, fresh, data, error);
                },
                [&](long, int before) { return before == step; });
            if (!killed) break;
            ++kills;
            const std::string now = Get(target);
            if (const std::optional<InterruptedSave> found = FindInterruptedSave(data, target)) {
                ++torn;
                std::string error;
                ASSERT_TRUE(RestoreInterruptedSave(*found, error)) << "step " << step << ": " << error;
                ASSERT_TRUE(Get(target) == old) << "step " << step;
            } else {
                ASSERT_TRUE(now == old || now == fresh) << "step " << step << ": " << now.size() << " bytes, a mix";
            }
        }
        EXPECT_GT(kills, 10) << "the save was never traced";
        if (inPlace) {
            EXPECT_GT(torn, 0) << "no kill came while the file was written in place";
        } else {
            EXPECT_EQ(torn, 0);
        }
        std::string error;
        ASSERT_TRUE(SaveFile(target, fresh, data, error)) << error;
        EXPECT_EQ(Get(target), fresh);
        EXPECT_EQ(EntriesInFolder(), inPlace ? 2u : 1u) << "a killed save's file was left";
        EXPECT_EQ(RecoveryCopies(), 0u);
        std::cout << (inPlace ? "in place: " : "by rename: ") << kills << " kills, " << torn << " left the file torn\n";
        fs::remove(PathOf("second-name.ipl"));
    }
}

// What a save killed at its rename left, under the name it really gave it,
// goes at the next save of that file; the neighbours stay.
TEST_F(FileIoTest, TheNextSaveRemovesWhatASaveKilledAtItsRenameLeft) {
    const std::string target = PathOf("paths.ipl");
    Put(target, "old");
    Put(PathOf("other.ipl"), "neighbour");
    ASSERT_TRUE(KillAtRename([&] {
        std::string error;
        SaveFileAtomically(target, "killed", error);
    }));
    EXPECT_EQ(Get(target), "old");
    ASSERT_EQ(EntriesInFolder(), 3u) << "the killed save left no file of its own";

    std::string error;
    ASSERT_TRUE(SaveFileAtomically(target, "new", error)) << error;
    EXPECT_SAME_CONTENTS((FolderContents{{"other.ipl", "neighbour"}, {"paths.ipl", "new"}}), ContentsOf(Folder()));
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
