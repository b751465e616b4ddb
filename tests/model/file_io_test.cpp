// Reading whole files and the atomic save, as every platform must behave.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "model/file_folder.h"
#include "model/ipl_reader.h"
#include "model/ipl_writer.h"
#include "model/recovery.h"
#include "tests/model/file_io_fixture.h"
#include "tests/support/same_bytes.h"
#include "tests/support/temp_folder.h"

namespace vantrel::test {

namespace {

namespace fs = std::filesystem;

// Checks whole-file reads and the atomic save against real files, so results are judged by the
// bytes and entries found on disk afterwards. The plain tests put files into the fixture's folder,
// call the reader or writer, then compare contents and look for leftovers. The two parameterised
// bodies, for failed saves and for splitting a path, take cases from the instantiations below and
// from any other source file that instantiates the same fixtures. Expected reasons are built from
// errno values through the generic category, so messages are matched by the C library's wording
// and not by fixed text.
std::string Reason(int error) { return std::generic_category().message(error); }

// Runs once per failure case: the case prepares a target that can't be saved to, the save is
// tried, and the folder must come out unchanged with an error naming both the file and the cause.
TEST_P(FailedSaveTest, LeavesTheFolderAsItWasAndSaysWhy) {
    const FailedSave& c = GetParam();
    const std::string target = c.prepare(*this);
    const std::string bytes(kSavedBytes, 'n');
    const std::string data = DataFolder();
    // Taken after prepare, which may itself add entries such as the folder standing at the
    // target's path, and before the save, so only the save's own changes can differ.
    const FolderContents before = ContentsOf(Folder());
    const auto save = [&] {
        SaveResult result;
        result.saved = SaveFile(target, bytes, data, result.error);
        return result;
    };
    // A case with an around function calls the save itself, so it can set up a condition that
    // holds just while the save runs. An empty one means a direct call.
    const SaveResult result = c.around ? c.around(*this, save) : save();
    // Owner access is added back before the folder is listed again, so a case that took
    // permissions away doesn't make the comparison fail for that reason.
    fs::permissions(folder_.Root(), fs::perms::owner_all, fs::perm_options::add);

    EXPECT_FALSE(result.saved);
    EXPECT_NE(result.error.find(Utf8(FromUtf8(target).filename())), std::string::npos) << result.error;
    EXPECT_NE(result.error.find(Reason(c.code)), std::string::npos) << result.error;
    EXPECT_SAME_CONTENTS(before, ContentsOf(Folder()));
    EXPECT_EQ(RecoveryCopies(), 0u) << "a failed save that put the old contents back keeps no copy";
}

TEST_F(FileIoTest, ReadsTheBytesAsTheyAre) {
    // The length is given because the text holds a NUL: without it the string would stop after the
    // 6 bytes of "path\r\n". The \r\n pairs and \x1a would expose a read in Windows text mode,
    // which translates the first and takes the second as end of file.
    const std::string bytes = std::string("path\r\n\0\x1a end\r\n", 14) + std::string(200000, 'x');
    Put(PathOf("a.ipl"), bytes);
    std::string got, error;
    ASSERT_TRUE(ReadFileBytes(PathOf("a.ipl"), got, error)) << error;
    EXPECT_SAME_BYTES(bytes, got);
}

TEST_F(FileIoTest, ReadFailuresSayWhy) {
    // The preset text shows that a failed read leaves the caller's buffer alone.
    std::string got = "unchanged", error;
    EXPECT_FALSE(ReadFileBytes(PathOf("missing.ipl"), got, error));
    EXPECT_NE(error.find("missing.ipl"), std::string::npos) << error;
    // Worded as the C library words ENOENT, on Windows too.
    EXPECT_NE(error.find(Reason(ENOENT)), std::string::npos) << error;
    EXPECT_EQ(got, "unchanged");

    // Cleared so that the message of the first failure can't satisfy the check on the second.
    error.clear();
    EXPECT_FALSE(ReadFileBytes(Folder(), got, error));
    EXPECT_FALSE(error.empty());
}

TEST_F(FileIoTest, SaveReplacesAnExistingFileByteForByte) {
    const std::string target = PathOf("paths.ipl");
    // Being longer, the old content would leave a tail behind if the new bytes were merely written
    // over its start.
    Put(target, "old content that is longer than the new one");
    const std::string bytes = std::string("new\r\nline\n\0\x1a\r\r\n", 16);
    std::string error;
    ASSERT_TRUE(SaveFileAtomically(target, bytes, error)) << error;
    EXPECT_SAME_BYTES(bytes, Get(target));
    EXPECT_EQ(EntriesInFolder(), 1u);  // no temporary file left behind
}

TEST_F(FileIoTest, SaveCreatesANewFile) {
    std::string error;
    ASSERT_TRUE(SaveFileAtomically(PathOf("new.ipl"), "abc", error)) << error;
    EXPECT_EQ(Get(PathOf("new.ipl")), "abc");
}

TEST_F(FileIoTest, SaveAndReadInAFolderWithLettersBeyondAscii) {
    // The literal is split after \x9f because a hex escape takes every hex digit that follows: the
    // "e" would otherwise join it. The "b" after \xbc below is kept apart for the same reason.
    const std::string folder = PathOf("Stra\xc3\x9f" "e \xc3\xa9t\xc3\xa9 \xd0\x9c\xd0\xbe\xd1\x81\xd0\xba\xd0\xb2\xd0\xb0");
    fs::create_directory(FromUtf8(folder));
    const std::string target = folder + "/\xc3\xbc" "ber.ipl";
    std::string error, got;
    ASSERT_TRUE(SaveFileAtomically(target, "first\r\n", error)) << error;
    // The first save creates the file and this one replaces it, so both ways go through the
    // non-ASCII path.
    ASSERT_TRUE(SaveFileAtomically(target, "second\r\n", error)) << error;
    ASSERT_TRUE(ReadFileBytes(target, got, error)) << error;
    EXPECT_EQ(got, "second\r\n");
    EXPECT_EQ(ContentsOf(folder).size(), 1u);
}

// A recovery copy's record keeps the file's identity; one of an older editor
// has none. The copy's name is cut between letters, so that a long UTF-8
// name stays a name Windows takes.
TEST(RecoveryRecordTest, KeepsTheFilesIdentityAndALongNameStaysUtf8) {
    // The last identity value needs more than 32 bits, so a record that narrowed it would fail the
    // comparison.
    const RecoveryRecord record{"C:\\Spiele\\paths.ipl", "old\r\n", 7, 99, {true, 0x2A, 0xFFFFFFFF12345678u}};
    RecoveryRecord got;
    ASSERT_TRUE(DecodeRecoveryRecord(EncodeRecoveryRecord(record), got));
    EXPECT_EQ(got.target, record.target);
    EXPECT_EQ(got.old, record.old);
    EXPECT_EQ(got.file, record.file);
    const RecoveryRecord older{"/games/paths.ipl", "old", 3, 4, {}};
    // Decodes into the same object, which still holds a known identity from the first record;
    // decoding must reset it, not just skip it.
    ASSERT_TRUE(DecodeRecoveryRecord(EncodeRecoveryRecord(older), got));
    EXPECT_FALSE(got.file.known);
    EXPECT_EQ(got.target, older.target);

    std::string name;
    for (int i = 0; i < 100; ++i) name += "\xe8\xa1\x97";  // 300 bytes of a CJK letter
    const std::string copy = RecoveryCopyName("/games/" + name);
    EXPECT_LE(copy.size(), 255u);
    const std::size_t cut = copy.find('.');
    // Needed before the remainder check: npos is itself divisible by 3, so a missing dot would
    // pass there.
    ASSERT_NE(cut, std::string::npos);
    // Each letter takes 3 bytes, so a cut after 240 bytes would end on a whole letter, while 241
    // would leave a stray lead byte.
    EXPECT_EQ(cut % 3, 0u) << "no letter cut apart";
    EXPECT_EQ(copy.substr(0, cut), name.substr(0, cut));
}

// What killed saves of this target left goes at the next save; names that
// only look like ours, or belong to another target, stay.
TEST_F(FileIoTest, SaveRemovesWhatKilledSavesOfItsTargetLeft) {
    const std::string target = PathOf("paths.ipl");
    Put(target, "old");
    const char* const stale[] = {".vantrel-save-paths.ipl-Ab12cd", ".vantrel-save-paths.ipl-000000"};
    const char* const foreign[] = {
        ".vantrel-save-paths.ipl-Ab12c",     // a letter short
        ".vantrel-save-paths.ipl-Ab12cde",   // a letter more
        ".vantrel-save-paths.ipl-Ab1.cd",    // not a letter or digit
        ".vantrel-save-paths.ipl.bak-Ab12cd",  // another target's
        ".vantrel-save-other.ipl-Ab12cd",
        "vantrel-save-paths.ipl-Ab12cd",     // no dot
        ".vantrel-paths.ipl-Ab12cd",
        "paths.ipl-Ab12cd",
    };
    for (const char* name : stale) Put(PathOf(name), "left by a killed save");
    for (const char* name : foreign) Put(PathOf(name), "someone else's");
    std::string error;
    ASSERT_TRUE(SaveFileAtomically(target, "new", error)) << error;

    // Built from the new target and the foreign names alone, so a stale file that survives fails
    // the comparison just as a foreign one that was removed does.
    FolderContents want{{"paths.ipl", "new"}};
    for (const char* name : foreign) want[name] = "someone else's";
    EXPECT_SAME_CONTENTS(want, ContentsOf(Folder()));
}

// A file far larger than any path file is refused before it is read; one at
// the bound still reads. Sparse files cost no disk.
TEST_F(FileIoTest, ReadRefusesFilesOverTheBound) {
    struct Case {
        std::uint64_t size;
        bool read;
    };
    // The bound itself and one byte more pin the comparison to "over", not "at or over".
    for (const Case c : {Case{300u << 20, false}, Case{kMaxPathFileBytes + 1, false}, Case{kMaxPathFileBytes, true}}) {
        const std::string path = PathOf("huge.ipl");
        { std::ofstream(FromUtf8(path), std::ios::binary); }
        // Extends the empty file to the wanted size without writing its contents.
        fs::resize_file(FromUtf8(path), c.size);
        std::string got = "unchanged", error;
        EXPECT_EQ(ReadFileBytes(path, got, error), c.read) << c.size << ": " << error;
        if (c.read) {
            EXPECT_EQ(got.size(), c.size);
        } else {
            EXPECT_EQ(got, "unchanged");
            EXPECT_NE(error.find("huge.ipl"), std::string::npos) << error;
            EXPECT_NE(error.find("larger than 256 MB"), std::string::npos) << error;
        }
        got.clear();
        got.shrink_to_fit();
        fs::remove(FromUtf8(path));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Everywhere, FailedSaveTest,
    testing::Values(
        FailedSave{"into_a_missing_folder",
                   [](FileIoTest& t) { return t.PathOf("no/such/folder/paths.ipl"); }, ENOENT, {}},
        FailedSave{"onto_a_folder",
                   [](FileIoTest& t) {
                       // The folder standing at the target's path isn't empty, so a save that
                       // cleared it away to make room would lose something.
                       fs::create_directory(FromUtf8(t.PathOf("paths.ipl")));
                       WriteWhole(t.PathOf("paths.ipl/inside"), "kept");
                       return t.PathOf("paths.ipl");
                   },
                   EISDIR, {}}),
    [](const auto& info) { return info.param.name; });

TEST_P(FolderOfTest, TakesThePartBeforeTheLastSeparator) {
    EXPECT_EQ(FolderOf(GetParam().path), GetParam().folder) << GetParam().path;
}

// A bare name gives "." and a file in the root keeps "/", since cutting before the separator would
// leave an empty string in both. In "/game/data/paths.ipl" the last separator is at index 10,
// leaving the 10 characters of "/game/data".
INSTANTIATE_TEST_SUITE_P(EverySystem, FolderOfTest,
                         testing::Values(FolderCase{"paths.ipl", "."}, FolderCase{"/paths.ipl", "/"},
                                         FolderCase{"/game/data/paths.ipl", "/game/data"},
                                         FolderCase{"data/maps/paths.ipl", "data/maps"},
                                         FolderCase{"./paths.ipl", "."}));

}  // namespace
}  // namespace vantrel::test
