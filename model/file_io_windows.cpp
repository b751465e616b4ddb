// Whole-file reading, and writing that replaces its target atomically so the
// game's file is never left half-written: the Windows form. Paths arrive as
// UTF-8 and go to the wide API, so folders with any letters work.
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cerrno>
#include <cstdint>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "model/file_folder.h"
#include "model/ipl_reader.h"
#include "model/ipl_file.h"
#include "model/ipl_writer.h"
#include "model/recovery.h"
#include "model/recovery_steps.h"

namespace vantrel {

namespace {

// The common failures worded as on Linux, so messages read the same there and here.
std::string Reason(DWORD error) {
    int code = 0;
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH: code = ENOENT; break;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION: code = EACCES; break;
        case ERROR_WRITE_PROTECT: code = EROFS; break;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: code = ENOSPC; break;
        case ERROR_INVALID_NAME:
        case ERROR_NO_UNICODE_TRANSLATION: code = EINVAL; break;
        case ERROR_FILENAME_EXCED_RANGE: code = ENAMETOOLONG; break;
        case ERROR_DIRECTORY: code = EISDIR; break;
        default: return std::system_category().message(static_cast<int>(error));
    }
    return std::generic_category().message(code);
}

std::string Reason(int error) { return std::generic_category().message(error); }

// UTF-8 to UTF-16; false when the bytes are no UTF-8.
bool Widen(const std::string& path, std::wstring& wide) {
    if (path.empty()) {
        wide.clear();
        return true;
    }
    const int size = static_cast<int>(path.size());
    const int count = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), size, nullptr, 0);
    if (count <= 0) return false;
    wide.assign(static_cast<std::size_t>(count), L'\0');
    return ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), size, wide.data(), count) ==
           count;
}

// The absolute form: ReplaceFileW (wine's at least) refuses a path rooted
// without a drive, such as "\game\paths.ipl".
bool WidenFull(const std::string& path, std::wstring& full) {
    std::wstring wide;
    if (!Widen(path, wide)) return false;
    const DWORD size = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (size == 0) return false;
    full.assign(size, L'\0');
    const DWORD length = ::GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
    if (length == 0 || length >= size) return false;
    full.resize(length);
    return true;
}

// Closes a handle on every way out.
class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { close(); }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return handle_; }
    // Returns 0, or the error of a failed close.
    DWORD close() {
        if (!valid()) return 0;
        const BOOL ok = ::CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
        return ok ? 0 : ::GetLastError();
    }

private:
    HANDLE handle_;
};

bool WriteAll(HANDLE file, std::string_view bytes, DWORD& error) {
    while (!bytes.empty()) {
        const DWORD chunk = bytes.size() > (1u << 30) ? (1u << 30) : static_cast<DWORD>(bytes.size());
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data(), chunk, &written, nullptr)) {
            error = ::GetLastError();
            return false;
        }
        bytes.remove_prefix(written);
    }
    return true;
}

std::wstring InFolder(const std::wstring& folder, const std::wstring& name) {
    // "C:" is the drive's current folder, so it takes no separator either.
    const bool ends_in_separator = folder.back() == L'/' || folder.back() == L'\\' || folder.back() == L':';
    return folder + (ends_in_separator ? L"" : L"\\") + name;
}

std::wstring NameOf(const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L"/\\");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// Removes what killed saves of `name` left in `folder`: our names only.
void RemoveStaleTemporaries(const std::wstring& folder, const std::wstring& prefix) {
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileW(InFolder(folder, prefix + L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    std::vector<std::wstring> stale;
    do {
        // The pattern also matches short names; only the long name counts.
        if ((found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0 &&
            IsTemporaryOf<wchar_t>(found.cFileName, prefix)) {
            stale.emplace_back(found.cFileName);
        }
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    for (const std::wstring& entry : stale) ::DeleteFileW(InFolder(folder, entry).c_str());
}

// A new, empty file in `folder` that no one else has, named by `prefix` and
// six letters or digits; its name in `temp`.
HANDLE CreateTemporary(const std::wstring& folder, const std::wstring& prefix, std::wstring& temp,
                       DWORD& error) {
    static unsigned counter = 0;
    constexpr wchar_t kLetters[] = L"abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::uint64_t mix = (std::uint64_t{::GetCurrentProcessId()} << 32) ^ ::GetTickCount64() ^
                            (std::uint64_t{++counter} * 0x9E3779B97F4A7C15u);
        std::wstring tail;
        for (std::size_t i = 0; i < kTemporaryTailLetters; ++i, mix /= 36) tail += kLetters[mix % 36];
        temp = InFolder(folder, prefix + tail);
        const HANDLE file = ::CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) return file;
        error = ::GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) break;
    }
    return INVALID_HANDLE_VALUE;
}

enum class TemporaryWrite { Written, NotCreated, Failed };

// Writes `bytes` to a new temporary file beside `target`, flushed and
// closed, its name in `temp`; on failure the temporary is gone and `code`
// says why.
TemporaryWrite WriteTemporary(const std::wstring& folder, const std::wstring& target, std::string_view bytes,
                              std::wstring& temp, DWORD& code) {
    const std::wstring prefix = TemporaryPrefix<wchar_t>(NameOf(target));
    RemoveStaleTemporaries(folder, prefix);
    Handle file(CreateTemporary(folder, prefix, temp, code));
    if (!file.valid()) return TemporaryWrite::NotCreated;
    bool ok = WriteAll(file.get(), bytes, code);
    if (ok && !::FlushFileBuffers(file.get())) {
        ok = false;
        code = ::GetLastError();
    }
    if (ok && (code = file.close()) != 0) ok = false;
    if (!ok) {
        file.close();
        ::DeleteFileW(temp.c_str());
        return TemporaryWrite::Failed;
    }
    return TemporaryWrite::Written;
}

// What an open handle is when it is no file on a disk, in the words of the messages.
std::string KindOf(DWORD type) {
    switch (type) {
        case FILE_TYPE_CHAR: return "a character device";
        case FILE_TYPE_PIPE: return "a pipe";
        default: return "a special file";
    }
}

}  // namespace

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    const bool drive = path.size() >= 2 && path[1] == ':';
    if (slash == std::string::npos) return drive ? path.substr(0, 2) : ".";
    if (slash == 0) return path.substr(0, 1);
    if (drive && slash == 2) return path.substr(0, 3);
    return path.substr(0, slash);
}

bool ReadFileBytes(const std::string& path, std::string& bytes, std::string& error) {
    std::wstring wide;
    if (!Widen(path, wide)) {
        error = "Cannot open " + path + ": " + Reason(EINVAL) + ".";
        return false;
    }
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        error = "Cannot read " + path + ": " + Reason(EISDIR) + ".";
        return false;
    }
    Handle file(::CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) {
        error = "Cannot open " + path + ": " + Reason(::GetLastError()) + ".";
        return false;
    }
    // A device or pipe (CON, NUL, \\.\pipe\...) is no path file, and reading one may never end.
    if (const DWORD type = ::GetFileType(file.get()); type != FILE_TYPE_DISK) {
        error = NotRegularFileMessage("read", path, KindOf(type));
        return false;
    }
    const auto tooLarge = [&] {
        error = TooLargeMessage(path);
        return false;
    };
    LARGE_INTEGER size{};
    const bool sized = ::GetFileSizeEx(file.get(), &size) != 0;
    if (sized && static_cast<std::uint64_t>(size.QuadPart) > kMaxPathFileBytes) return tooLarge();
    try {
        std::string content;
        if (sized && size.QuadPart > 0) content.reserve(static_cast<std::size_t>(size.QuadPart));
        char buffer[1 << 16];
        for (;;) {
            DWORD got = 0;
            if (!::ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr)) {
                error = "Cannot read " + path + ": " + Reason(::GetLastError()) + ".";
                return false;
            }
            if (got == 0) break;
            // Devices and pipes have no size to check first.
            if (content.size() + got > kMaxPathFileBytes) return tooLarge();
            content.append(buffer, got);
        }
        bytes = std::move(content);
    } catch (const std::bad_alloc&) {
        error = OutOfMemoryMessage(path);
        return false;
    }
    return true;
}

// True, with `kind` set, when `path` opens as something other than a file on a disk.
bool IsSpecialFile(const std::wstring& path, std::string& kind) {
    Handle file(::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file.valid()) return false;
    const DWORD type = ::GetFileType(file.get());
    if (type == FILE_TYPE_DISK) return false;
    kind = KindOf(type);
    return true;
}

// Saves here always go through a temporary file and a replace, so no save
// writes in place and none leaves a recovery copy; the data folder is only
// looked at for copies another system's save may have left there.
bool SaveFile(const std::string& path, std::string_view bytes, const std::string& dataFolder,
              std::string& error) {
    const std::string folder = FolderOf(path);
    const auto fail = [&](const std::string& what, const std::string& reason) {
        error = "Cannot write " + path + ": " + what + reason + ".";
        return false;
    };

    std::wstring target, wide_folder;
    if (!WidenFull(path, target) || !WidenFull(folder, wide_folder)) return fail("", Reason(EINVAL));
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return fail("", Reason(EISDIR));
    std::string kind;
    if (IsSpecialFile(target, kind)) {
        error = NotRegularFileMessage("write", path, kind);
        return false;
    }
    if (exists && !dataFolder.empty()) {
        if (const std::optional<InterruptedSave> interrupted = FindInterruptedSave(dataFolder, path);
            interrupted && interrupted->sameFile) {
            error = recovery::InterruptedMessage(path, interrupted->copy);
            return false;
        }
    }
    // The replace would go over a file we may not write; refuse as opening it would.
    if (exists && (attributes & FILE_ATTRIBUTE_READONLY)) return fail("", Reason(EACCES));

    std::wstring temp;
    DWORD code = 0;
    switch (WriteTemporary(wide_folder, target, bytes, temp, code)) {
        case TemporaryWrite::NotCreated: return fail("cannot create a file in " + folder + ": ", Reason(code));
        case TemporaryWrite::Failed: return fail("", Reason(code));
        case TemporaryWrite::Written: break;
    }
    bool ok = true;
    // The new file takes the old one's attributes, as the Linux form gives it
    // the old permissions; ReplaceFileW alone does not under wine.
    const DWORD kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                       FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    if (ok && exists && (attributes & kept) != 0 && !::SetFileAttributesW(temp.c_str(), attributes & kept)) {
        ok = false;
        code = ::GetLastError();
    }
    // ReplaceFileW keeps the old file's security as well; a new file simply
    // takes the folder's.
    if (ok && exists &&
        !::ReplaceFileW(target.c_str(), temp.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                        nullptr)) {
        ok = false;
        code = ::GetLastError();
    }
    if (ok && !exists &&
        !::MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ok = false;
        code = ::GetLastError();
    }
    if (!ok) {
        ::DeleteFileW(temp.c_str());
        return fail("", Reason(code));
    }
    return true;
}

// Windows has no permission bits to carry over; a new file takes its folder's security.
bool SaveCopyAt(const std::string& path, std::string_view bytes, const std::string&, std::string& error) {
    const std::string folder = FolderOf(path);
    const auto fail = [&](const std::string& what, const std::string& reason) {
        error = "Cannot write " + path + ": " + what + reason + ".";
        return false;
    };
    std::wstring target, wide_folder;
    if (!WidenFull(path, target) || !WidenFull(folder, wide_folder)) return fail("", Reason(EINVAL));
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) &&
        !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        return fail("", Reason(EISDIR));
    }
    std::wstring temp;
    DWORD code = 0;
    switch (WriteTemporary(wide_folder, target, bytes, temp, code)) {
        case TemporaryWrite::NotCreated: return fail("cannot create a file in " + folder + ": ", Reason(code));
        case TemporaryWrite::Failed: return fail("", Reason(code));
        case TemporaryWrite::Written: break;
    }
    bool ok = true;
    // A move replaces the name: a link there is replaced, not followed.
    if (ok && !::MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ok = false;
        code = ::GetLastError();
    }
    if (!ok) {
        ::DeleteFileW(temp.c_str());
        return fail("", Reason(code));
    }
    return true;
}

bool SaveFileAtomically(const std::string& path, std::string_view bytes, std::string& error) {
    return SaveFile(path, bytes, std::string(), error);
}

FileIdentity IdentityOf(const std::string& path) {
    std::wstring wide;
    if (!Widen(path, wide)) return {};
    Handle file(::CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION info{};
    if (!file.valid() || !::GetFileInformationByHandle(file.get(), &info)) return {};
    return {true, info.dwVolumeSerialNumber, (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
}

bool SameFile(const std::string& a, const std::string& b) {
    const FileIdentity first = IdentityOf(a);
    return first.known && first == IdentityOf(b);
}

// The copies other systems' saves left: judged by the target's contents,
// without the locks of the POSIX form (no save here writes in place).
namespace recovery {

std::vector<std::string> CopyNamesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::wstring wide;
    if (!WidenFull(folder, wide)) return names;
    WIN32_FIND_DATAW entry{};
    const HANDLE search = ::FindFirstFileW(InFolder(wide, L"*.recovery").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) continue;
        const std::wstring_view name(entry.cFileName);
        const int size = ::WideCharToMultiByte(CP_UTF8, 0, name.data(), static_cast<int>(name.size()), nullptr, 0,
                                               nullptr, nullptr);
        std::string utf8(static_cast<std::size_t>(size), '\0');
        ::WideCharToMultiByte(CP_UTF8, 0, name.data(), static_cast<int>(name.size()), utf8.data(), size, nullptr,
                              nullptr);
        names.push_back(std::move(utf8));
    } while (::FindNextFileW(search, &entry));
    ::FindClose(search);
    return names;
}

std::string StoredTarget(const std::string& path) { return path; }

TargetLook HoldTarget(const std::string& at, const RecoveryRecord& record,
                      const std::function<void(const std::optional<std::string>& content)>& whileHeld) {
    const FileIdentity now = IdentityOf(at);
    if (now.known && !IsFileOf(now, record)) return TargetLook::OtherFile;
    std::string content, error;
    whileHeld(ReadFileBytes(at, content, error) ? std::optional<std::string>(std::move(content)) : std::nullopt);
    return TargetLook::Held;
}

bool CopyExists(const std::string& copy) {
    std::wstring wide;
    return Widen(copy, wide) && ::GetFileAttributesW(wide.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool RemoveCopy(const std::string& copy, std::string& reason) {
    std::wstring wide;
    if (!Widen(copy, wide)) {
        reason = Reason(EINVAL);
        return false;
    }
    if (!::DeleteFileW(wide.c_str())) {
        reason = Reason(::GetLastError());
        return false;
    }
    return true;
}

bool WriteBack(const std::string& target, const RecoveryRecord& record, const std::string& copy,
               std::string& error) {
    const FileIdentity now = IdentityOf(target);
    if (now.known && !IsFileOf(now, record)) {
        error = NotTheFileMessage(target, copy);
        return false;
    }
    return SaveFile(target, record.old, std::string(), error);
}

}  // namespace recovery

}  // namespace vantrel
