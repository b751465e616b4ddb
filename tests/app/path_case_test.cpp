/*
 * Builds a small folder tree for each row of a table, resolves one fixed lower-case path in it and
 * compares the whole resulting path. A probe runs first and skips the test where letter case makes
 * no difference on disk.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/path_case.h"
#include "tests/support/temp_folder.h"

namespace vantrel::test {
namespace {

// The game's file asked for as "data/maps/paths.ipl" in a folder holding `files`
// (a name ending in "/" is a folder) is found at `found`.
struct CaseRow {
    const char* name;
    std::vector<std::string> files;
    std::string found;
};

TEST(PathCaseTest, FindsTheFileWhateverItsLetterCase) {
    // In the row with two matches, byte order decides: 'A' (65) sorts before 'a' (97), so
    // PATHS.ipl comes before Paths.IPL.
    const CaseRow rows[] = {
        {"exact spelling is kept", {"data/maps/paths.ipl"}, "data/maps/paths.ipl"},
        {"Windows spelling is found", {"Data/Maps/PATHS.IPL"}, "Data/Maps/PATHS.IPL"},
        {"only the mismatched parts change", {"data/MAPS/paths.ipl"}, "data/MAPS/paths.ipl"},
        {"a missing file keeps its name in the found folder", {"DATA/Maps/"}, "DATA/Maps/paths.ipl"},
        {"nothing matching keeps the spelling", {}, "data/maps/paths.ipl"},
        {"several matches take the first in name order",
         {"data/maps/PATHS.ipl", "data/maps/Paths.IPL"},
         "data/maps/PATHS.ipl"},
        {"a name that only starts the same does not match", {"data/maps/paths.ipl.bak"}, "data/maps/paths.ipl"},
    };
    {
        const TempFolder probe;
        WriteWhole(probe.File("a"), "");
        if (std::filesystem::exists(FromUtf8(probe.File("A"))))
            GTEST_SKIP() << "the file system itself ignores letter case";
    }
    for (const CaseRow& row : rows) {
        SCOPED_TRACE(row.name);
        // A new root for each row, so one row's files cannot match in the next.
        const TempFolder root;
        for (const std::string& file : row.files) {
            // back() needs a non-empty name.
            if (file.back() == '/') {
                std::filesystem::create_directories(root.File(file));
            } else {
                WriteWhole(root.File(file), "x");
            }
        }
        // The expected path need not exist: with only DATA/Maps/ made, the answer still ends in
        // paths.ipl.
        EXPECT_EQ(ResolvePathIgnoringCase(root.Path(), "data/maps/paths.ipl"), root.File(row.found));
    }
}

}  // namespace
}  // namespace vantrel::test
