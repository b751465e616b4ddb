// What the portable and the per-platform file tests share: a fresh folder for
// each test, and the table of failed saves, whose rows each platform adds to.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "tests/support/temp_folder.h"

namespace vantrel::test {

class FileIoTest : public testing::Test {
public:
    std::string PathOf(const std::string& name) const { return folder_.File(name); }
    std::string Folder() const { return Utf8(folder_.Root()); }

    static void Put(const std::string& path, const std::string& bytes) { WriteWhole(path, bytes); }
    static std::string Get(const std::string& path) { return ReadWhole(path); }
    std::size_t EntriesInFolder() const { return ContentsOf(Folder()).size(); }
    // The user's data folder for saves written in place, open to the user a
    // test drops to.
    std::string DataFolder() const {
        std::filesystem::permissions(data_.Root(), std::filesystem::perms::all);
        return Utf8(data_.Root());
    }
    std::size_t RecoveryCopies() const {
        const std::filesystem::path folder = data_.Root() / "recovery";
        return std::filesystem::exists(folder) ? ContentsOf(Utf8(folder)).size() : 0;
    }

    TempFolder folder_;
    TempFolder data_;
};

// What a failed save tries to write: more than any limit a row sets.
constexpr std::size_t kSavedBytes = 16384;

struct SaveResult {
    bool saved = false;
    std::string error;
};

struct FailedSave {
    const char* name;
    // Sets the folder up and returns the target.
    std::function<std::string(FileIoTest&)> prepare;
    int code;  // the errno whose words the error carries
    // Runs `save` in the conditions the row needs, checking what they let it
    // check; empty runs it as it is.
    std::function<SaveResult(FileIoTest&, const std::function<SaveResult()>& save)> around;
};
inline void PrintTo(const FailedSave& c, std::ostream* os) { *os << c.name; }

// Whatever stops a save, the target keeps its old bytes, the folder holds
// exactly what it held before, and the error names the file and the reason.
// Named, not in an unnamed namespace: each platform's file adds rows to it.
class FailedSaveTest : public FileIoTest, public testing::WithParamInterface<FailedSave> {};

// FolderOf on a path: each platform adds the separators it has.
struct FolderCase {
    const char* path;
    const char* folder;
};
inline void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.path; }

class FolderOfTest : public testing::TestWithParam<FolderCase> {};

}  // namespace vantrel::test
