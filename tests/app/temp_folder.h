// A fresh folder for one test, removed with everything in it afterwards, and
// small helpers for the files a test puts there.
#pragma once

#include <QDir>
#include <QTemporaryDir>

#include <filesystem>
#include <string>

namespace vantrel::test {

class TempFolder {
public:
    TempFolder() { dir_.setAutoRemove(true); }
    // The folder with a trailing separator, as the program keeps folders.
    std::string Path() const { return dir_.path().toStdString() + "/"; }
    std::string File(const std::string& relative) const { return Path() + relative; }

private:
    QTemporaryDir dir_;
};

std::string ReadWhole(const std::string& path);
void WriteWhole(const std::string& path, const std::string& bytes);  // makes the folders too
std::string CurrentFolder();  // with a trailing separator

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
