// A fresh folder for one test, removed with everything in it afterwards, and
// small helpers for the files a test puts there.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace vantrel::test {

// Paths in tests are UTF-8 strings, as the program's file functions take them
// on every system; these convert to and from the system's own form.
std::string Utf8(const std::filesystem::path& path);
std::filesystem::path FromUtf8(const std::string& text);

// The system's own separator: '\\' on Windows, '/' elsewhere.
inline constexpr char kSeparator = static_cast<char>(std::filesystem::path::preferred_separator);

class TempFolder {
public:
    TempFolder();  // in the system's temporary folder, a new one each time
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder with the system's own trailing separator, as the program
    // keeps folders (D:\Games\Game\ on Windows).
    std::string Path() const { return Utf8(root_) + kSeparator; }
    std::string File(const std::string& relative) const { return Path() + relative; }
    const std::filesystem::path& Root() const { return root_; }

private:
    std::filesystem::path root_;
};

std::string ReadWhole(const std::string& path);
void WriteWhole(const std::string& path, const std::string& bytes);  // makes the folders too
std::string CurrentFolder();  // with a trailing separator

// What one folder holds: each entry's name and, for files, its bytes ("/" marks
// a folder). Compared before and after a failed write, it shows any leftover.
using FolderContents = std::map<std::string, std::string>;
FolderContents ContentsOf(const std::string& folder);

// Sets the current directory for one test and puts the old one back.
class CurrentFolderGuard {
public:
    CurrentFolderGuard() : saved_(std::filesystem::current_path()) {}
    ~CurrentFolderGuard() {
        std::error_code ec;
        std::filesystem::current_path(saved_, ec);
    }

private:
    std::filesystem::path saved_;
};

}  // namespace vantrel::test
