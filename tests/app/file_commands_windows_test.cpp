// Save and Run on Windows: the game's file written, then gta-vc.exe started
// by bare name from the game folder with its window minimised, and a start
// that fails at once told, with no temporary file left behind. A built
// stand-in plays the game, and the sample game's own stand-in says what it is.
#include <QCoreApplication>
#include <QDir>

#include <filesystem>

#include "file_commands_fixture.h"
#include "model/ipl_writer.h"
#include "tests/support/event_wait.h"
#include "tests/support/same_bytes.h"

namespace vantrel::test {
namespace {

namespace fs = std::filesystem;

using T = ObjectType;

class SaveAndRunTest : public FileCommandsTest {
protected:
    void TearDown() override {
        qunsetenv("VANTREL_FAKE_GAME_ERROR");
        FileCommandsTest::TearDown();
    }

    // The stand-in, built beside this test, copied in as the game's executable.
    std::string InstallFakeGame() {
        const fs::path built = FromUtf8(QCoreApplication::applicationDirPath().toStdString()) / "vantrel-fake-game.exe";
        fs::copy_file(built, FromUtf8(game.File("gta-vc.exe")), fs::copy_options::overwrite_existing);
        return game.File("game-ran.txt");
    }
};

TEST_F(SaveAndRunTest, WritesTheGamesFileAndStartsTheGameMinimisedFromItsFolderByBareName) {
    WriteWhole(GameFile(), "old");
    SetNetwork(*MakeNetwork({T::Car, T::Ped}));
    const std::string marker = InstallFakeGame();
    Trigger(kCmdSaveAndRun);

    EXPECT_SAME_BYTES(WritePathFile(view().Network(), nullptr), ReadWhole(GameFile()));
    EXPECT_EQ(CurrentFolder(), program.Path());
    ASSERT_EVENTUALLY_WITHIN(fs::exists(FromUtf8(marker)) && !ReadWhole(marker).empty(), 10000);
    EXPECT_EQ(ReadWhole(marker), game.Path() + "\ngta-vc.exe\n1\nminimised\n");
}

TEST_F(SaveAndRunTest, AGameThatEndsAtOnceWithAnErrorSaysSo) {
    WriteWhole(GameFile(), "old");
    SetNetwork(*MakeNetwork({T::Car}));
    InstallFakeGame();
    qputenv("VANTREL_FAKE_GAME_ERROR", "File not found");
    QString text;
    answers.Then(ReadMessage(nullptr, &text));
    Trigger(kCmdSaveAndRun);
    EXPECT_EVENTUALLY_WITHIN(answers.AllAnswered(), 10000) << "the failed start is told";
    EXPECT_TRUE(text.contains("ended at once")) << text.toStdString();
    EXPECT_TRUE(text.contains("File not found")) << text.toStdString();
}

TEST_F(SaveAndRunTest, AGameThatStartsWellSaysNothing) {
    WriteWhole(GameFile(), "old");
    SetNetwork(*MakeNetwork({T::Car}));
    const std::string marker = InstallFakeGame();
    Trigger(kCmdSaveAndRun);
    ASSERT_EVENTUALLY_WITHIN(fs::exists(FromUtf8(marker)), 10000);
    // A message would be a modal that no answer expects: the fixture fails on it.
    EXPECT_FALSE(HappensWithin(1000, [] { return QApplication::activeModalWidget() != nullptr; }));
}

// The game's output file is deleted once the game and the editor have both let it go.
TEST_F(SaveAndRunTest, LeavesNoTemporaryFile) {
    UseOwnTemporaryFolder();
    WriteWhole(GameFile(), "old");
    SetNetwork(*MakeNetwork({T::Car}));
    const std::string marker = InstallFakeGame();
    Trigger(kCmdSaveAndRun);
    ASSERT_EVENTUALLY_WITHIN(fs::exists(FromUtf8(marker)), 10000);
    EXPECT_EVENTUALLY_WITHIN(ContentsOf(Utf8(temp.Root())).empty(), 5000) << "after a game that started well";

    fs::remove(FromUtf8(marker));
    qputenv("VANTREL_FAKE_GAME_ERROR", "File not found");
    QString text;
    answers.Then(ReadMessage(nullptr, &text));
    Trigger(kCmdSaveAndRun);
    EXPECT_EVENTUALLY_WITHIN(answers.AllAnswered(), 10000);
    EXPECT_TRUE(text.contains("File not found")) << text.toStdString();
    EXPECT_TRUE(ContentsOf(Utf8(temp.Root())).empty()) << "once its output was read";
}

// The sample's gta-vc.exe is our own stand-in, which says what it is.
TEST_F(SaveAndRunTest, TheSampleGamesStandInSaysItRan) {
    const fs::path standIn = FromUtf8(SampleStandIn());
    ASSERT_TRUE(fs::exists(standIn)) << "the build makes the stand-in";
    fs::copy_file(standIn, FromUtf8(game.File("gta-vc.exe")), fs::copy_options::overwrite_existing);
    WriteWhole(GameFile(), "old");
    SetNetwork(*MakeNetwork({T::Car}));
    Trigger(kCmdSaveAndRun);
    const auto note = [this] { return frame->messagePane()->text(); };
    EXPECT_EVENTUALLY_WITHIN(note().contains("The sample game's stand-in ran"), 10000) << note().toStdString();
    EXPECT_TRUE(note().startsWith("The game ended at once, saying: ")) << note().toStdString();
}

TEST_F(SaveAndRunTest, WithoutTheExecutableSaysSoAndStillSaves) {
    fs::remove(FromUtf8(game.File("gta-vc.exe")));
    WriteWhole(GameFile(), "old");
    SetNetwork(*MakeNetwork({T::Boat}));
    QString text;
    answers.Then(ReadMessage(nullptr, &text));
    Trigger(kCmdSaveAndRun);
    EXPECT_TRUE(text.contains("gta-vc.exe")) << text.toStdString();
    EXPECT_SAME_BYTES(WritePathFile(view().Network(), nullptr), ReadWhole(GameFile()));
}

}  // namespace
}  // namespace vantrel::test
