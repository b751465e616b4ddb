// Whole-file reading, and writing that replaces its target atomically so the
// game's file is never left half-written: the POSIX form.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <new>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "model/file_folder.h"
#include "model/ipl_reader.h"
#include "model/ipl_writer.h"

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

bool WriteAll(int fd, std::string_view bytes, int& error) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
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

}  // namespace

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool ReadFileBytes(const std::string& path, std::string& bytes, std::string& error) {
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        error = "Cannot open " + path + ": " + Reason(errno) + ".";
        return false;
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        error = "Cannot read " + path + ": " + Reason(errno) + ".";
        return false;
    }
    if (S_ISDIR(info.st_mode)) {
        error = "Cannot read " + path + ": " + Reason(EISDIR) + ".";
        return false;
    }
    const auto tooLarge = [&] {
        error = TooLargeMessage(path);
        return false;
    };
    if (S_ISREG(info.st_mode) && static_cast<std::uint64_t>(info.st_size) > kMaxPathFileBytes) return tooLarge();
    try {
        std::string content;
        if (S_ISREG(info.st_mode) && info.st_size > 0) {
            content.reserve(static_cast<std::size_t>(info.st_size));
        }
        // Devices and pipes have no size to check first: the read stops at the bound.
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

// Removes what killed saves of `name` left in `folder`: our names only.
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
        struct stat info {};
        if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) ::unlink(path.c_str());
    }
}

// Rewrites `path` itself, for a folder that takes no new file. The old bytes
// are held first and put back if the write fails.
bool SaveInPlace(const std::string& path, const std::string& target, std::string_view bytes,
                 std::string& error) {
    const auto fail = [&](int code, const std::string& after) {
        error = "Cannot write " + path + ": " + Reason(code) + after + ".";
        return false;
    };
    Descriptor fd(::open(target.c_str(), O_RDWR | O_CLOEXEC));
    if (fd.get() < 0) return fail(errno, "");
    std::string old;
    try {
        if (const int code = ReadRest(fd.get(), old, SIZE_MAX); code != 0) return fail(code, "");
    } catch (const std::bad_alloc&) {
        return fail(ENOMEM, "");
    }
    const auto replace = [&](std::string_view content, int& code) {
        if (::lseek(fd.get(), 0, SEEK_SET) != 0) {
            code = errno;
            return false;
        }
        if (!WriteAll(fd.get(), content, code)) return false;
        if (::ftruncate(fd.get(), static_cast<off_t>(content.size())) != 0 || ::fsync(fd.get()) != 0) {
            code = errno;
            return false;
        }
        return true;
    };
    int code = 0;
    if (replace(bytes, code)) return true;
    int restoreCode = 0;
    if (!replace(old, restoreCode)) {
        return fail(code, "; its old content could not be put back (" + Reason(restoreCode) + ")");
    }
    return fail(code, "");
}

}  // namespace

bool SaveFileAtomically(const std::string& path, std::string_view bytes, std::string& error) {
    const auto fail = [&](const std::string& what, int code) {
        error = "Cannot write " + path + ": " + what + Reason(code) + ".";
        return false;
    };
    const std::string target = FinalTarget(path);
    const std::string folder = FolderOf(target);

    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (!exists && errno != ENOENT) return fail("", errno);
    if (exists && S_ISDIR(old.st_mode)) return fail("", EISDIR);
    // The rename would replace a file we may not write; refuse as opening it would.
    if (exists && ::access(target.c_str(), W_OK) != 0) return fail("", errno);

    const std::string name = NameOf(target);
    RemoveStaleTemporaries(folder, name);
    std::string temp = folder + "/" + TemporaryPrefix<char>(name) + "XXXXXX";
    Descriptor fd(::mkstemp(temp.data()));
    if (fd.get() < 0) {
        const int code = errno;
        if (exists && S_ISREG(old.st_mode) && (code == EACCES || code == EPERM || code == EROFS)) {
            return SaveInPlace(path, target, bytes, error);
        }
        return fail("cannot create a file in " + folder + ": ", code);
    }

    int code = 0;
    bool ok = WriteAll(fd.get(), bytes, code);
    // Root's new file would be root's: it takes the old owner, before the mode
    // since a change of owner clears set-id bits. Others cannot give files away.
    if (ok && exists && ::geteuid() == 0 && ::fchown(fd.get(), old.st_uid, old.st_gid) != 0) {
        ok = false;
        code = errno;
    }
    if (ok) {
        // The new file takes the old one's permissions (mkstemp makes it 0600).
        const mode_t mode = exists ? (old.st_mode & 07777) : DefaultFileMode();
        if (::fchmod(fd.get(), mode) != 0) {
            ok = false;
            code = errno;
        }
    }
    if (ok && ::fsync(fd.get()) != 0) {
        ok = false;
        code = errno;
    }
    if (ok && (code = fd.close()) != 0) ok = false;
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        code = errno;
    }
    if (!ok) {
        fd.close();
        ::unlink(temp.c_str());
        return fail("", code);
    }
    // Make the rename itself durable; the content is already safe either way.
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
    return true;
}

}  // namespace vantrel
