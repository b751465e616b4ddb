// Whole-file reading, and writing that replaces its target atomically so the
// game's file is never left half-written: the POSIX form.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>
#include <system_error>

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
    std::string content;
    if (S_ISREG(info.st_mode) && info.st_size > 0) {
        content.reserve(static_cast<std::size_t>(info.st_size));
    }
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            error = "Cannot read " + path + ": " + Reason(errno) + ".";
            return false;
        }
        content.append(buffer, static_cast<std::size_t>(got));
    }
    bytes = std::move(content);
    return true;
}

bool SaveFileAtomically(const std::string& path, std::string_view bytes, std::string& error) {
    const std::string folder = FolderOf(path);
    const auto fail = [&](const std::string& what, int code) {
        error = "Cannot write " + path + ": " + what + Reason(code) + ".";
        return false;
    };

    struct stat target {};
    const bool exists = ::stat(path.c_str(), &target) == 0;
    if (exists && S_ISDIR(target.st_mode)) return fail("", EISDIR);
    // The rename would replace a file we may not write; refuse as opening it would.
    if (exists && ::access(path.c_str(), W_OK) != 0) return fail("", errno);

    std::string temp = folder + "/.vantrel-XXXXXX";
    Descriptor fd(::mkstemp(temp.data()));
    if (fd.get() < 0) return fail("cannot create a file in " + folder + ": ", errno);

    int code = 0;
    bool ok = WriteAll(fd.get(), bytes, code);
    if (ok) {
        // The new file takes the old one's permissions (mkstemp makes it 0600).
        const mode_t mode = exists ? (target.st_mode & 07777) : DefaultFileMode();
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
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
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
