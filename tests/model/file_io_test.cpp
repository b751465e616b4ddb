// Reading whole files and the atomic save, as every platform must behave.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "model/file_folder.h"
#include "model/ipl_reader.h"
#include "model/ipl_writer.h"
#include "tests/model/file_io_fixture.h"

namespace vantrel {
namespace {

TEST_F(FileIoTest, ReadsTheBytesAsTheyAre) {
    const std::string bytes = std::string("path\r\n\0\x1a end\r\n", 14) + std::string(200000, 'x');
    Put(PathOf("a.ipl"), bytes);
    std::string got, error;
    ASSERT_TRUE(ReadFileBytes(PathOf("a.ipl"), got, error)) << error;
    EXPECT_EQ(got, bytes);
}

TEST_F(FileIoTest, ReadFailuresSayWhy) {
    std::string got = "unchanged", error;
    EXPECT_FALSE(ReadFileBytes(PathOf("missing.ipl"), got, error));
    EXPECT_NE(error.find("missing.ipl"), std::string::npos) << error;
    // Worded as the C library words ENOENT, on Windows too.
    EXPECT_NE(error.find(std::generic_category().message(ENOENT)), std::string::npos) << error;
    EXPECT_EQ(got, "unchanged");

    error.clear();
    EXPECT_FALSE(ReadFileBytes(Utf8(folder_), got, error));
    EXPECT_FALSE(error.empty());
}

TEST_F(FileIoTest, SaveReplacesAnExistingFileByteForByte) {
    const std::string target = PathOf("paths.ipl");
    Put(target, "old content that is longer than the new one");
    const std::string bytes = std::string("new\r\nline\n\0\x1a\r\r\n", 16);
    std::string error;
    ASSERT_TRUE(SaveFileAtomically(target, bytes, error)) << error;
    EXPECT_EQ(Get(target), bytes);
    EXPECT_EQ(EntriesInFolder(), 1u);  // no temporary file left behind
}

TEST_F(FileIoTest, SaveCreatesANewFile) {
    std::string error;
    ASSERT_TRUE(SaveFileAtomically(PathOf("new.ipl"), "abc", error)) << error;
    EXPECT_EQ(Get(PathOf("new.ipl")), "abc");
}

TEST_F(FileIoTest, SaveAndReadInAFolderWithLettersBeyondAscii) {
    const std::string folder = PathOf("Stra\xc3\x9f" "e \xc3\xa9t\xc3\xa9 \xd0\x9c\xd0\xbe\xd1\x81\xd0\xba\xd0\xb2\xd0\xb0");
    fs::create_directory(FromUtf8(folder));
    const std::string target = Utf8(FromUtf8(folder) / FromUtf8("\xc3\xbc" "ber.ipl"));
    std::string error, got;
    ASSERT_TRUE(SaveFileAtomically(target, "first\r\n", error)) << error;
    ASSERT_TRUE(SaveFileAtomically(target, "second\r\n", error)) << error;
    ASSERT_TRUE(ReadFileBytes(target, got, error)) << error;
    EXPECT_EQ(got, "second\r\n");
    EXPECT_EQ(EntriesIn(FromUtf8(folder)), 1u);
}

TEST_F(FileIoTest, SaveIntoAMissingFolderFailsAndSaysWhy) {
    std::string error;
    EXPECT_FALSE(SaveFileAtomically(PathOf("no/such/folder/paths.ipl"), "abc", error));
    EXPECT_NE(error.find("paths.ipl"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(folder_ / "no"));
}

TEST_F(FileIoTest, SaveOverAFolderIsRefused) {
    fs::create_directory(folder_ / "sub");
    std::string error;
    EXPECT_FALSE(SaveFileAtomically(PathOf("sub"), "new", error));
    EXPECT_NE(error.find("sub"), std::string::npos) << error;
    EXPECT_TRUE(fs::is_directory(folder_ / "sub"));
}

struct FolderCase {
    const char* path;
    const char* folder;
};

class FolderOfTest : public testing::TestWithParam<FolderCase> {};

TEST_P(FolderOfTest, TakesThePartBeforeTheLastSeparator) {
    EXPECT_EQ(FolderOf(GetParam().path), GetParam().folder) << GetParam().path;
}

INSTANTIATE_TEST_SUITE_P(EverySystem, FolderOfTest,
                         testing::Values(FolderCase{"paths.ipl", "."}, FolderCase{"/paths.ipl", "/"},
                                         FolderCase{"/game/data/paths.ipl", "/game/data"},
                                         FolderCase{"data/maps/paths.ipl", "data/maps"},
                                         FolderCase{"./paths.ipl", "."}));

}  // namespace
}  // namespace vantrel
