// The atomic save on Windows: replacing over a file, the read-only attribute
// refused with a reason, and paths written with backslashes or a drive.
#include <gtest/gtest.h>

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>

#include "model/ipl_reader.h"
#include "model/ipl_writer.h"
#include "model/recovery.h"
#include "tests/model/file_io_fixture.h"
#include "tests/support/temp_folder.h"

namespace vantrel::test {
namespace {

namespace fs = std::filesystem;

std::string Backslashed(std::string path) {
    for (char& c : path) {
        if (c == '/') c = '\\';
    }
    return path;
}

DWORD AttributesOf(const fs::path& path) { return ::GetFileAttributesW(path.c_str()); }

TEST_F(FileIoTest, SaveOverAnExistingFileKeepsItsAttributes) {
    const std::string target = PathOf("paths.ipl");
    Put(target, "old content that is longer than the new one");
    ASSERT_TRUE(::SetFileAttributesW(FromUtf8(target).c_str(), FILE_ATTRIBUTE_HIDDEN));
    std::string error;
    ASSERT_TRUE(SaveFileAtomically(target, "new\r\n", error)) << error;
    EXPECT_EQ(Get(target), "new\r\n");
    EXPECT_TRUE(AttributesOf(FromUtf8(target)) & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(EntriesInFolder(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, FailedSaveTest,
    testing::Values(FailedSave{"over_a_read_only_file",
                               [](FileIoTest& t) {
                                   const std::string target = t.PathOf("paths.ipl");
                                   WriteWhole(target, "old");
                                   EXPECT_TRUE(::SetFileAttributesW(FromUtf8(target).c_str(),
                                                                    FILE_ATTRIBUTE_READONLY));
                                   return target;
                               },
                               EACCES, {}}),
    [](const auto& info) { return info.param.name; });

// A device is no path file: reading NUL is refused before it is read, and a
// save over it is refused too.
TEST_F(FileIoTest, DevicesAreNeitherReadNorWritten) {
    std::string got = "unchanged", error;
    EXPECT_FALSE(ReadFileBytes("NUL", got, error));
    EXPECT_EQ(got, "unchanged");
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    error.clear();
    EXPECT_FALSE(SaveFileAtomically("NUL", "new", error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    EXPECT_EQ(EntriesInFolder(), 0u);
}

// A recovery copy names its file by volume and file index: once another file
// is moved over the path, nothing is put back over it and a save goes ahead;
// the torn file, moved aside, is found and put back by its new name.
TEST_F(FileIoTest, ARecoveryCopyFollowsTheFileNotThePath) {
    const std::string target = PathOf("paths.ipl");
    const std::string aside = PathOf("moved aside.ipl");
    const std::string data = DataFolder();
    Put(target, "torn");
    const FileIdentity torn = IdentityOf(target);
    ASSERT_TRUE(torn.known);
    Put(data + "\\recovery\\" + RecoveryCopyName(target),
        EncodeRecoveryRecord({target, "old", 5, ContentDigest("whole"), torn}));
    ASSERT_TRUE(::MoveFileExW(FromUtf8(target).c_str(), FromUtf8(aside).c_str(), 0));
    Put(PathOf("checked out"), "another file");
    ASSERT_TRUE(::MoveFileExW(FromUtf8(PathOf("checked out")).c_str(), FromUtf8(target).c_str(), 0));

    const std::optional<InterruptedSave> byPath = FindInterruptedSave(data, target);
    ASSERT_TRUE(byPath);
    EXPECT_FALSE(byPath->sameFile);
    std::string error;
    EXPECT_FALSE(RestoreInterruptedSave(*byPath, error));
    EXPECT_NE(error.find("another file has taken its name"), std::string::npos) << error;
    EXPECT_EQ(Get(target), "another file");
    EXPECT_TRUE(SaveFile(target, "saved", data, error)) << error;

    const std::optional<InterruptedSave> byFile = FindInterruptedSave(data, aside);
    ASSERT_TRUE(byFile);
    EXPECT_TRUE(byFile->sameFile);
    ASSERT_TRUE(RestoreInterruptedSave(*byFile, error)) << error;
    EXPECT_EQ(Get(aside), "old");
    EXPECT_EQ(Get(target), "saved");
    EXPECT_EQ(RecoveryCopies(), 0u);
}

TEST_F(FileIoTest, SaveAndReadThroughBackslashedPaths) {
    fs::create_directory(folder_.Root() / "data");
    const std::string target = Backslashed(PathOf("data/paths.ipl"));
    ASSERT_NE(target.find('\\'), std::string::npos);
    ASSERT_EQ(target.find('/'), std::string::npos);
    std::string error, got;
    ASSERT_TRUE(SaveFileAtomically(target, "a\r\n", error)) << error;
    ASSERT_TRUE(SaveFileAtomically(target, "b\r\n", error)) << error;
    ASSERT_TRUE(ReadFileBytes(target, got, error)) << error;
    EXPECT_EQ(got, "b\r\n");
    // The temporary file went into data\, next to its target, and is gone.
    EXPECT_EQ(ContentsOf(PathOf("data")).size(), 1u);
    EXPECT_EQ(EntriesInFolder(), 1u);
}

// Either slash separates, and a drive or share is part of the folder.
INSTANTIATE_TEST_SUITE_P(
    Windows, FolderOfTest,
    testing::Values(FolderCase{"C:\\Games\\GTA\\data\\paths.ipl", "C:\\Games\\GTA\\data"},
                    FolderCase{"C:/Games/GTA/paths.ipl", "C:/Games/GTA"},
                    FolderCase{"C:\\Games/data\\paths.ipl", "C:\\Games/data"},
                    FolderCase{"C:\\Games\\data/paths.ipl", "C:\\Games\\data"},
                    FolderCase{"C:\\paths.ipl", "C:\\"}, FolderCase{"C:paths.ipl", "C:"},
                    FolderCase{"\\paths.ipl", "\\"}, FolderCase{"data\\paths.ipl", "data"},
                    FolderCase{"\\\\server\\share\\paths.ipl", "\\\\server\\share"}));

}  // namespace
}  // namespace vantrel::test
