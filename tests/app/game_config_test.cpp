// config.cfg's bytes as the game's tools write them: UTF-8 with or without a
// byte-order mark, and on Windows Notepad's "ANSI", the system's code page.
#include <gtest/gtest.h>

#include <QString>

#include "app/game_config.h"
#include "tests/support/temp_folder.h"

namespace vantrel::test {
namespace {

// "Städte" in UTF-8, and as a single-byte ANSI code page holds it (0xE4 is ä
// in Windows-1252, another letter in other code pages).
constexpr char kUtf8Folder[] = "C:\\Mods\\St\xC3\xA4" "dte\\";
constexpr char kAnsiFolder[] = "C:\\Mods\\St\xE4" "dte\\";

TEST(GameFolderFromConfigBytes, KeepsUtf8WithOrWithoutByteOrderMark) {
    EXPECT_EQ(GameFolderFromConfigBytes(std::string(kUtf8Folder) + "\r\n"), kUtf8Folder);
    EXPECT_EQ(GameFolderFromConfigBytes("\xEF\xBB\xBF" + std::string(kUtf8Folder)), kUtf8Folder);
    EXPECT_EQ(GameFolderFromConfigBytes("\xEF\xBB\xBF"), "") << "a mark alone holds no folder";
}

#ifdef _WIN32
TEST(GameFolderFromConfigBytes, ReadsALineThatIsNoUtf8InTheSystemsAnsiCodePage) {
    // The test program has no UTF-8 manifest: its local 8-bit code page is the system's.
    const std::string expected = QString::fromLocal8Bit(kAnsiFolder).toStdString();
    ASSERT_NE(expected, kAnsiFolder) << "the ANSI byte becomes a letter of more than one UTF-8 byte";
    EXPECT_EQ(GameFolderFromConfigBytes(std::string(kAnsiFolder) + "\r\n"), expected);
    if (QString::fromLocal8Bit("\xE4") == QString::fromUtf8("\xC3\xA4")) {
        EXPECT_EQ(expected, kUtf8Folder) << "in Windows-1252, 0xE4 is ä";
    }
    // Without its separator, the one added comes after the letters.
    EXPECT_EQ(GameFolderFromConfigBytes("C:\\Mods\\St\xE4" "dte"), expected);
}

TEST(GameFolderFromConfigBytes, SpellsTheFolderWithWindowsOwnSeparator) {
    EXPECT_EQ(GameFolderFromConfigBytes("C:/Games/My Game/\r\n"), "C:\\Games\\My Game\\");
    EXPECT_EQ(GameFolderFromConfigBytes("C:/Games/My Game"), "C:\\Games\\My Game\\");
}
#else
TEST(GameFolderFromConfigBytes, KeepsOtherBytesAsLinuxNamesHoldThem) {
    EXPECT_EQ(GameFolderFromConfigBytes("/mods/st\xE4" "dte/\n"), "/mods/st\xE4" "dte/");
}
#endif

}  // namespace
}  // namespace vantrel::test
