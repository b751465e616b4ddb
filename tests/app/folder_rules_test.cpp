/*
 * Feeds plain strings to two functions that yield a game folder and compares the result exactly.
 * One cuts a path after its last separator; the other takes the first line of a config text, drops
 * a leading byte-order mark and adds a missing separator. The rows of the two tables become tests
 * of their own, so one wrong row fails alone. The code creates no file: the paths are only text,
 * and Windows and Linux spellings stand side by side.
 */
#include <gtest/gtest.h>

#include "app/folder_rules.h"
#include "tests/support/temp_folder.h"

namespace vantrel::test {
namespace {

struct ExeCase {
    const char* path;
    const char* folder;
};

class FolderFromExePathTest : public testing::TestWithParam<ExeCase> {};

TEST_P(FolderFromExePathTest, GivesTheFolderTheExecutableLiesIn) {
    EXPECT_EQ(FolderFromExePath(GetParam().path), GetParam().folder);
}

// The raw literals let a Windows folder end in a backslash, which would escape the closing quote
// in an ordinary literal. The expected folder keeps its final separator as the path spells it; a
// path without one, such as a bare file name, gives an empty folder.
INSTANTIATE_TEST_SUITE_P(
    Paths, FolderFromExePathTest,
    testing::Values(ExeCase{R"(D:\Games\Game\gta-vc.exe)", R"(D:\Games\Game\)"},
                    ExeCase{"/home/u/games/vc/gta-vc.exe", "/home/u/games/vc/"},
                    // Another spelling or another file: still the folder part.
                    ExeCase{"/home/u/games/vc/GTA-VC.EXE", "/home/u/games/vc/"},
                    ExeCase{"/home/u/games/vc/launcher.exe", "/home/u/games/vc/"},
                    // A folder named after the executable is not cut at its name.
                    ExeCase{"/srv/gta-vc.exe.d/gta-vc.exe", "/srv/gta-vc.exe.d/"},
                    // Longer than 99 characters: kept whole.
                    ExeCase{"/a/very/long/folder/name/that/goes/on/and/on/past/ninety/nine/characters/in/all/"
                            "to/check/the/limit/gta-vc.exe",
                            "/a/very/long/folder/name/that/goes/on/and/on/past/ninety/nine/characters/in/all/"
                            "to/check/the/limit/"},
                    ExeCase{"C:/Program Files/Rockstar/gta-vc.exe", "C:/Program Files/Rockstar/"},
                    ExeCase{"gta-vc.exe", ""}, ExeCase{"", ""}));

struct ConfigCase {
    // Becomes the end of the test's name through the lambda below, so GoogleTest needs it unique
    // within the table and made of letters and digits.
    const char* name;
    std::string text;
    // Owns its characters, because some rows join a folder and kSeparator at run time; a pointer
    // into that temporary would dangle.
    std::string folder;
};

class ConfigTextTest : public testing::TestWithParam<ConfigCase> {};

TEST_P(ConfigTextTest, GivesTheFolderWithoutLineBreakAndWithSeparator) {
    EXPECT_EQ(GameFolderFromConfigText(GetParam().text), GetParam().folder);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ConfigTextTest,
    testing::Values(ConfigCase{"AsWritten", "/games/vc/", "/games/vc/"},
                    ConfigCase{"TrailingLineFeed", "/games/vc/\n", "/games/vc/"},
                    ConfigCase{"TrailingCrLf", "/games/vc/\r\n", "/games/vc/"},
                    ConfigCase{"SecondLineIgnored", "/games/vc/\r\nsomething else\r\n", "/games/vc/"},
                    // The separator added is the system's own.
                    ConfigCase{"NoSeparator", "/games/vc", std::string("/games/vc") + kSeparator},
                    ConfigCase{"NoSeparatorWithLineBreak", "/games/vc\r\n", std::string("/games/vc") + kSeparator},
                    ConfigCase{"WindowsFolder", "D:\\Games\\Game\\", "D:\\Games\\Game\\"},
                    ConfigCase{"BlanksKept", "/games/my vc /", "/games/my vc /"},
                    // Notepad's UTF-8 starts with a byte-order mark: not part of the folder.
                    ConfigCase{"ByteOrderMark", "\xEF\xBB\xBF" "D:\\Games\\Game\\\r\n", "D:\\Games\\Game\\"},
                    ConfigCase{"ByteOrderMarkOnly", "\xEF\xBB\xBF", ""},
                    ConfigCase{"ByteOrderMarkLater", "/games/\xEF\xBB\xBF/", "/games/\xEF\xBB\xBF/"},
                    ConfigCase{"OnlyLineBreak", "\r\n", ""}, ConfigCase{"Empty", "", ""}),
    [](const testing::TestParamInfo<ConfigCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vantrel::test
