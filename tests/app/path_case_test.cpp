#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/path_case.h"

namespace vantrel::test {
namespace {

namespace fs = std::filesystem;

class PathCaseTest : public testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("vantrel-path-case-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    std::string Folder() const { return root_.string() + "/"; }
    void Touch(const std::string& relative) {
        fs::create_directories((root_ / relative).parent_path());
        std::ofstream(root_ / relative) << "x";
    }

    fs::path root_;
};

TEST_F(PathCaseTest, ExactSpellingIsKept) {
    Touch("data/maps/paths.ipl");
    EXPECT_EQ(ResolvePathIgnoringCase(Folder(), "data/maps/paths.ipl"), Folder() + "data/maps/paths.ipl");
}

TEST_F(PathCaseTest, WindowsSpellingIsFound) {
    Touch("Data/Maps/PATHS.IPL");
    EXPECT_EQ(ResolvePathIgnoringCase(Folder(), "data/maps/paths.ipl"), Folder() + "Data/Maps/PATHS.IPL");
}

TEST_F(PathCaseTest, OnlyTheMismatchedPartsChange) {
    Touch("data/MAPS/paths.ipl");
    EXPECT_EQ(ResolvePathIgnoringCase(Folder(), "data/maps/paths.ipl"), Folder() + "data/MAPS/paths.ipl");
}

TEST_F(PathCaseTest, MissingFileKeepsItsNameInTheFoundFolder) {
    fs::create_directories(root_ / "DATA" / "Maps");
    EXPECT_EQ(ResolvePathIgnoringCase(Folder(), "data/maps/paths.ipl"), Folder() + "DATA/Maps/paths.ipl");
}

TEST_F(PathCaseTest, NothingMatchingKeepsTheSpelling) {
    EXPECT_EQ(ResolvePathIgnoringCase(Folder(), "data/maps/paths.ipl"), Folder() + "data/maps/paths.ipl");
}

TEST_F(PathCaseTest, SeveralMatchesTakeTheFirstInNameOrder) {
    Touch("data/maps/PATHS.ipl");
    Touch("data/maps/Paths.IPL");
    EXPECT_EQ(ResolvePathIgnoringCase(Folder(), "data/maps/paths.ipl"), Folder() + "data/maps/PATHS.ipl");
}

TEST_F(PathCaseTest, ANameThatOnlyStartsTheSameDoesNotMatch) {
    Touch("data/maps/paths.ipl.bak");
    EXPECT_EQ(ResolvePathIgnoringCase(Folder(), "data/maps/paths.ipl"), Folder() + "data/maps/paths.ipl");
}

}  // namespace
}  // namespace vantrel::test
