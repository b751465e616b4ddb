// Whole-file reading, and writing that replaces its target atomically so the
// game's file is never left half-written: the POSIX form.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "model/file_folder.h"
#include "model/ipl_file.h"
#include "model/ipl_reader.h"
#include "model/ipl_writer.h"
#include "model/recovery.h"
#include "model/recovery_steps.h"

namespace vantrel {

namespace {

std::string Reason(int error) { return std::generic_category().message(error); }

// Closes a descriptor on every way out.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { close(); }
    int get() const { return fd_; }
    // Returns 0, or the errno of a failed close.
    int close() {
        if (fd_ < 0) return 0;
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int fd_;
};

// In pieces, so that a save killed halfway leaves a clean cut between new and old.
bool WriteAll(int fd, std::string_view bytes, int& error) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), std::min<std::size_t>(bytes.size(), 1 << 16));
        if (written < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Appends what is left to read from `fd`. Returns 0, EFBIG once `content`
// would pass `limit`, or the errno of a failed read.
int ReadRest(int fd, std::string& content, std::uint64_t limit) {
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) return 0;
        if (got < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (content.size() + static_cast<std::uint64_t>(got) > limit) return EFBIG;
        content.append(buffer, static_cast<std::size_t>(got));
    }
}

mode_t DefaultFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}


// What a path is when it is no regular file, in the words of the messages.
std::string KindOf(mode_t mode) {
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "a special file";
}

// How long a read or save waits for another save of the same file to end.
constexpr auto kLockPatience = std::chrono::seconds(10);

// Takes a flock, waiting while another process holds it, at most kLockPatience.
bool LockWithin(int fd, int operation) {
    const auto deadline = std::chrono::steady_clock::now() + kLockPatience;
    for (;;) {
        if (::flock(fd, operation | LOCK_NB) == 0) return true;
        if (errno != EWOULDBLOCK && errno != EINTR) return false;
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

std::string BusyMessage(const char* verb, const std::string& path) {
    return "Cannot " + std::string(verb) + " " + path + ": another program has been saving it for " +
           std::to_string(kLockPatience.count()) + " seconds.";
}

}  // namespace

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Devices, FIFOs and sockets are refused before they are opened: opening a
// FIFO waits for a writer, and a device may act on being opened. A shared
// lock waits out an in-place save of ours, so no half-written file is read.
bool ReadFileBytes(const std::string& path, std::string& bytes, std::string& error) {
    const auto refuse = [&](const struct stat& info) {
        error = S_ISDIR(info.st_mode) ? "Cannot read " + path + ": " + Reason(EISDIR) + "."
                                      : NotRegularFileMessage("read", path, KindOf(info.st_mode));
        return false;
    };
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return refuse(info);
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) {
        error = "Cannot open " + path + ": " + Reason(errno) + ".";
        return false;
    }
    if (::fstat(fd.get(), &info) != 0) {
        error = "Cannot read " + path + ": " + Reason(errno) + ".";
        return false;
    }
    if (!S_ISREG(info.st_mode)) return refuse(info);  // swapped since the look
    const auto tooLarge = [&] {
        error = TooLargeMessage(path);
        return false;
    };
    if (static_cast<std::uint64_t>(info.st_size) > kMaxPathFileBytes) return tooLarge();
    if (!LockWithin(fd.get(), LOCK_SH)) {
        error = BusyMessage("read", path);
        return false;
    }
    try {
        std::string content;
        if (info.st_size > 0) content.reserve(static_cast<std::size_t>(info.st_size));
        // The file may grow while it is read: the bound holds all the same.
        const int code = ReadRest(fd.get(), content, kMaxPathFileBytes);
        if (code == EFBIG) return tooLarge();
        if (code != 0) {
            error = "Cannot read " + path + ": " + Reason(code) + ".";
            return false;
        }
        bytes = std::move(content);
    } catch (const std::bad_alloc&) {
        error = OutOfMemoryMessage(path);
        return false;
    }
    return true;
}

namespace {

// The file a chain of symbolic links ends at, so that a save replaces that
// file and leaves the links as they are. A loop is left for stat to report.
std::string FinalTarget(const std::string& path) {
    std::string at = path;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat info {};
        if (::lstat(at.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return at;
        std::string link(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1, '\0');
        const ssize_t length = ::readlink(at.c_str(), link.data(), link.size());
        if (length < 0 || static_cast<std::size_t>(length) >= link.size()) return at;
        link.resize(static_cast<std::size_t>(length));
        at = link.front() == '/' ? link : FolderOf(at) + "/" + link;
    }
    return at;
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The absolute path without links, as a recovery copy names its target;
// a file not there yet by its folder's.
std::string CanonicalPath(const std::string& path) {
    if (char* real = ::realpath(path.c_str(), nullptr)) {
        std::string result(real);
        std::free(real);
        return result;
    }
    if (char* real = ::realpath(FolderOf(path).c_str(), nullptr)) {
        std::string result(real);
        std::free(real);
        return (result == "/" ? "" : result) + "/" + NameOf(path);
    }
    return path;
}

// True when `fd` is open on the file `path` names now.
bool StillNamed(int fd, const std::string& path) {
    struct stat opened {}, named {};
    return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

// Removes what killed saves of `name` left in `folder`: our names only, and
// only files no save holds locked, so a save running now keeps its file.
void RemoveStaleTemporaries(const std::string& folder, const std::string& name) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return;
    const std::string prefix = TemporaryPrefix<char>(name);
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(dir)) {
        if (IsTemporaryOf<char>(entry->d_name, prefix)) stale.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    for (const std::string& entry : stale) {
        const std::string path = folder + "/" + entry;
        Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
        struct stat info {};
        if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) continue;  // a save is writing it
        if (StillNamed(fd.get(), path)) ::unlink(path.c_str());
    }
}

// Gives the written file without a name the name `prefix` and six letters,
// in `temp`, so that it can be renamed over its target.
bool NameAnonymous(int fd, const std::string& prefix, const std::string& folder, std::string& temp, int& code) {
    static std::atomic<std::uint64_t> counter{0};
    constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::uint64_t mix = (std::uint64_t(::getpid()) << 32) ^
                            std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                            (++counter * 0x9E3779B97F4A7C15u);
        std::string tail;
        for (std::size_t i = 0; i < kTemporaryTailLetters; ++i, mix /= 36) tail += kLetters[mix % 36];
        temp = folder + "/" + prefix + tail;
        // Without /proc, AT_EMPTY_PATH does the same for those allowed it.
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
            (errno == ENOENT && ::linkat(fd, "", AT_FDCWD, temp.c_str(), AT_EMPTY_PATH) == 0)) {
            return true;
        }
        if (errno != EEXIST) break;
    }
    code = errno;
    temp.clear();
    return false;
}

// Writes `bytes` to a new file beside `target` and renames it over the
// target. `old` is the target's state when it exists; a new file gets `mode`.
bool SaveByRename(const std::string& path, const std::string& target, std::string_view bytes,
                  const struct stat* old, mode_t mode, std::string& error, bool& folderRefused) {
    const auto fail = [&](const std::string& what, int code) {
        error = "Cannot write " + path + ": " + what + Reason(code) + ".";
        return false;
    };
    const std::string folder = FolderOf(target);
    const std::string name = NameOf(target);
    RemoveStaleTemporaries(folder, name);
    std::string temp;
    std::optional<Descriptor> fd;
    // A file without a name first, where the system has them: a save killed
    // while it writes leaves nothing behind. It is named only once written.
    bool anonymous = false;
#ifdef O_TMPFILE
    if (const int made = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600); made >= 0) {
        fd.emplace(made);
        anonymous = ::flock(made, LOCK_EX) == 0;
        if (!anonymous) fd.reset();
    } else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        const int code = errno;
        folderRefused = code == EACCES || code == EPERM || code == EROFS;
        return fail("cannot create a file in " + folder + ": ", code);
    }
#endif
    // Else our own named file, locked before anyone can use it: a cleaner that
    // got there first between mkstemp and flock has removed it, so take another.
    for (int attempt = 0; attempt < 100 && !fd; ++attempt) {
        temp = folder + "/" + TemporaryPrefix<char>(name) + "XXXXXX";
        const int made = ::mkstemp(temp.data());
        if (made < 0) {
            const int code = errno;
            folderRefused = code == EACCES || code == EPERM || code == EROFS;
            return fail("cannot create a file in " + folder + ": ", code);
        }
        fd.emplace(made);
        if (::flock(fd->get(), LOCK_EX) != 0 || !StillNamed(fd->get(), temp)) fd.reset();
    }
    if (!fd) return fail("cannot create a file in " + folder + ": ", EEXIST);

    int code = 0;
    bool ok = WriteAll(fd->get(), bytes, code);
    // Root's new file would be root's: it takes the old owner, before the mode
    // since a change of owner clears set-id bits. Others cannot give files away.
    if (ok && old && ::geteuid() == 0 && ::fchown(fd->get(), old->st_uid, old->st_gid) != 0) {
        ok = false;
        code = errno;
    }
    // The new file takes the old one's permissions (mkstemp makes it 0600).
    if (ok && ::fchmod(fd->get(), old ? (old->st_mode & 07777) : mode) != 0) {
        ok = false;
        code = errno;
    }
    if (ok && ::fsync(fd->get()) != 0) {
        ok = false;
        code = errno;
    }
    if (ok && anonymous && !NameAnonymous(fd->get(), TemporaryPrefix<char>(name), folder, temp, code)) ok = false;
    // The lock goes with the descriptor, after the rename: until then a
    // cleaner sees our file as in use.
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        code = errno;
    }
    if (ok && (code = fd->close()) != 0) ok = false;
    if (!ok) {
        fd.reset();
        if (!temp.empty()) ::unlink(temp.c_str());
        return fail("", code);
    }
    // Make the rename itself durable; the content is already safe either way.
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
    return true;
}

bool MakeFolders(const std::string& folder) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0) return S_ISDIR(info.st_mode);
    const std::string parent = FolderOf(folder);
    if (parent != folder && !MakeFolders(parent)) return false;
    return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

// Writes `bytes` over the open file from its start, cut to their length, and
// makes them durable.
bool OverwriteFile(int fd, std::string_view bytes, int& code) {
    if (::lseek(fd, 0, SEEK_SET) != 0) {
        code = errno;
        return false;
    }
    if (!WriteAll(fd, bytes, code)) return false;
    if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0 || ::fsync(fd) != 0) {
        code = errno;
        return false;
    }
    return true;
}

void RemoveDurably(const std::string& path) {
    ::unlink(path.c_str());
    Descriptor dir(::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
}

FileIdentity IdentityOfStat(const struct stat& info) {
    return {true, static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

// The target's contents for judging a copy, up to the larger of its old and
// new sizes: none when they cannot be read or are larger still.
std::optional<std::string> ContentsToJudge(int fd, const RecoveryRecord& record) {
    std::string content;
    try {
        const std::uint64_t limit = std::max<std::uint64_t>(record.old.size(), record.newSize);
        if (::lseek(fd, 0, SEEK_SET) != 0) return std::nullopt;
        if (ReadRest(fd, content, limit) != 0) return std::nullopt;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    return content;
}

// Rewrites the file itself, for a folder that takes no new file or a file
// with other hard links. Its old contents go to a recovery copy first, which
// the finished write removes; a failed write puts them back.
bool SaveInPlace(const std::string& path, const std::string& target, std::string_view bytes,
                 const std::string& dataFolder, std::string& error) {
    const auto fail = [&](int code, const std::string& after) {
        error = "Cannot write " + path + ": " + Reason(code) + after + ".";
        return false;
    };
    if (dataFolder.empty()) {
        error = "Cannot write " + path +
                ": it can only be written in place, and there is no data folder to keep its old contents in "
                "meanwhile.";
        return false;
    }
    Descriptor fd(::open(target.c_str(), O_RDWR | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    if (fd.get() < 0) return fail(errno, "");
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) return fail(errno, "");
    if (!S_ISREG(info.st_mode)) {
        error = NotRegularFileMessage("write", path, KindOf(info.st_mode));
        return false;
    }
    // One in-place save of a file at a time; readers wait for it too.
    if (!LockWithin(fd.get(), LOCK_EX)) {
        error = BusyMessage("write", path);
        return false;
    }
    const std::string canonical = CanonicalPath(target);
    for (const recovery::FoundCopy& found : recovery::CopiesIn(dataFolder, &canonical)) {
        if (!recovery::IsFileOf(IdentityOfStat(info), found.record)) continue;  // another file's, that had this name
        if (recovery::IsTorn(ContentsToJudge(fd.get(), found.record), found.record)) {
            error = recovery::InterruptedMessage(path, found.copy);
            return false;
        }
        RemoveDurably(found.copy);
    }
    RecoveryRecord record;
    record.target = canonical;
    record.file = IdentityOfStat(info);
    record.newSize = bytes.size();
    record.newDigest = ContentDigest(bytes);
    std::string encoded;
    try {
        if (::lseek(fd.get(), 0, SEEK_SET) != 0) return fail(errno, "");
        if (const int code = ReadRest(fd.get(), record.old, SIZE_MAX); code != 0) return fail(code, "");
        encoded = EncodeRecoveryRecord(record);
    } catch (const std::bad_alloc&) {
        return fail(ENOMEM, "");
    }
    const std::string folder = RecoveryFolderIn(dataFolder);
    // A copy still under this name is another file's, that had this path:
    // it stays, and this one takes a name of its own.
    std::string copy = folder + "/" + RecoveryCopyName(canonical);
    for (int other = 2; ::access(copy.c_str(), F_OK) == 0 && other < 100; ++other) {
        copy = folder + "/" + RecoveryCopyName(canonical + "-" + std::to_string(other));
    }
    std::string copyError;
    bool refused = false;
    if (!MakeFolders(folder) || !SaveByRename(copy, copy, encoded, nullptr, 0600, copyError, refused)) {
        error = "Cannot write " + path + " in place: its old contents could not be kept in " + folder + ". " +
                (copyError.empty() ? "Cannot make that folder." : copyError);
        return false;
    }
    int code = 0;
    if (OverwriteFile(fd.get(), bytes, code)) {
        RemoveDurably(copy);
        return true;
    }
    int restoreCode = 0;
    if (!OverwriteFile(fd.get(), record.old, restoreCode)) {
        return fail(code, "; its old content could not be put back (" + Reason(restoreCode) + ") and is kept in " +
                              copy);
    }
    RemoveDurably(copy);
    return fail(code, "");
}

mode_t NewFileMode() { return DefaultFileMode(); }

}  // namespace

bool SaveFile(const std::string& path, std::string_view bytes, const std::string& dataFolder,
              std::string& error) {
    const auto fail = [&](int code) {
        error = "Cannot write " + path + ": " + Reason(code) + ".";
        return false;
    };
    const std::string target = FinalTarget(path);

    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (!exists && errno != ENOENT) return fail(errno);
    if (exists && S_ISDIR(old.st_mode)) return fail(EISDIR);
    if (exists && !S_ISREG(old.st_mode)) {
        error = NotRegularFileMessage("write", path, KindOf(old.st_mode));
        return false;
    }
    // The rename would replace a file we may not write; refuse as opening it would.
    if (exists && ::access(target.c_str(), W_OK) != 0) return fail(errno);
    if (exists && !dataFolder.empty()) {
        const std::optional<InterruptedSave> interrupted = FindInterruptedSave(dataFolder, target);
        if (interrupted && interrupted->sameFile) {
            error = recovery::InterruptedMessage(path, interrupted->copy);
            return false;
        }
    }
    // A rename would give this name a new file and leave the other names
    // with the old one: the file itself is written instead.
    if (exists && old.st_nlink > 1) return SaveInPlace(path, target, bytes, dataFolder, error);
    bool folderRefused = false;
    if (SaveByRename(path, target, bytes, exists ? &old : nullptr, NewFileMode(), error, folderRefused)) return true;
    if (exists && folderRefused) return SaveInPlace(path, target, bytes, dataFolder, error);
    return false;
}

bool SaveCopyAt(const std::string& path, std::string_view bytes, const std::string& modeOf, std::string& error) {
    // Root's copy is the file's owner's too, as a save keeps the owner.
    struct stat source {};
    const bool found = ::stat(modeOf.c_str(), &source) == 0;
    source.st_mode &= 0777;
    bool folderRefused = false;
    return SaveByRename(path, path, bytes, found ? &source : nullptr, 0600, error, folderRefused);
}

bool SaveFileAtomically(const std::string& path, std::string_view bytes, std::string& error) {
    return SaveFile(path, bytes, std::string(), error);
}

bool SameFile(const std::string& a, const std::string& b) {
    struct stat first {}, second {};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

FileIdentity IdentityOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? IdentityOfStat(info) : FileIdentity{};
}

namespace recovery {

std::vector<std::string> CopyNamesIn(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name(entry->d_name);
        if (name.size() > kRecoveryCopySuffix.size() &&
            name.substr(name.size() - kRecoveryCopySuffix.size()) == kRecoveryCopySuffix) {
            names.emplace_back(name);
        }
    }
    ::closedir(dir);
    return names;
}

std::string StoredTarget(const std::string& path) { return CanonicalPath(FinalTarget(path)); }

// A shared lock waits out an in-place save of ours and keeps the next one
// from starting until the look is done.
TargetLook HoldTarget(const std::string& at, const RecoveryRecord& record,
                      const std::function<void(const std::optional<std::string>& content)>& whileHeld) {
    Descriptor fd(::open(at.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) return TargetLook::Unread;
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) return TargetLook::Unread;
    if (!IsFileOf(IdentityOfStat(info), record)) return TargetLook::OtherFile;
    if (!S_ISREG(info.st_mode)) return TargetLook::Unread;
    if (!LockWithin(fd.get(), LOCK_SH)) return TargetLook::Unread;
    whileHeld(ContentsToJudge(fd.get(), record));
    return TargetLook::Held;
}

bool CopyExists(const std::string& copy) { return ::access(copy.c_str(), F_OK) == 0; }

bool RemoveCopy(const std::string& copy, std::string& reason) {
    if (::unlink(copy.c_str()) != 0) {
        reason = Reason(errno);
        return false;
    }
    Descriptor dir(::open(FolderOf(copy).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
    return true;
}

// In place as well, so that hard links and a read-only folder stay as they
// are; the copy stays until the old contents are whole again.
bool WriteBack(const std::string& target, const RecoveryRecord& record, const std::string& copy,
               std::string& error) {
    Descriptor fd(::open(target.c_str(), O_RDWR | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    if (fd.get() < 0 && errno == ENOENT) {
        bool refused = false;
        return SaveByRename(target, target, record.old, nullptr, NewFileMode(), error, refused);
    }
    const auto fail = [&](int code) {
        error = "Cannot write " + target + ": " + Reason(code) + ".";
        return false;
    };
    if (fd.get() < 0) return fail(errno);
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) return fail(errno);
    // Checked on the open file, so that a rename since the look changes nothing.
    if (!IsFileOf(IdentityOfStat(info), record)) {
        error = NotTheFileMessage(target, copy);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error = NotRegularFileMessage("write", target, KindOf(info.st_mode));
        return false;
    }
    if (!LockWithin(fd.get(), LOCK_EX)) {
        error = BusyMessage("write", target);
        return false;
    }
    int code = 0;
    return OverwriteFile(fd.get(), record.old, code) || fail(code);
}

}  // namespace recovery

}  // namespace vantrel
