// How Save and Run starts gta-vc.exe on Linux and what it leaves: a Windows
// program through wine (the PATH's, or the one WINE names), a program of this
// system such as the sample game's stand-in as it is, and no temporary file
// of the game's output once the game has started.
#include <gtest/gtest.h>

#include <QDir>

#include <filesystem>

#include "file_commands_fixture.h"
#include "tests/support/event_wait.h"

namespace vantrel::test {
namespace {

namespace fs = std::filesystem;

using T = ObjectType;

class GameStartTest : public FileCommandsTest {
protected:
    void SetUp() override {
        FileCommandsTest::SetUp();
        WriteWhole(GameFile(), "old");
        SetNetwork(*MakeNetwork({T::Car}));
    }
    // An executable script at `path` that runs `body`.
    static void WriteScript(const std::string& path, const std::string& body) {
        WriteWhole(path, "#!/bin/sh\n" + body);
        fs::permissions(path, fs::perms::owner_all);
    }
    QString Written() const {
        const QString file = QDir::toNativeSeparators(QString::fromStdString(GameFile()));
        return "Written to " + file + "; the old file kept as " + file + ".bak.";
    }
    QString Note() const { return frame->messagePane()->text(); }
};

// Which program runs the game's executable, by what the executable is.
TEST_F(GameStartTest, AWindowsProgramGoesThroughWineAndAProgramOfThisSystemRunsAsItIs) {
    const std::string ran = tools.File("ran.txt");
    const struct {
        const char* what;
        std::string bytes;
        bool executable;
        const char* ranBy;
    } cases[] = {
        {"a Windows program", std::string("MZ\x90\0\3\0\0\0", 8), true, "wine"},
        {"an empty file", "", false, "wine"},
        {"a script of this system", "#!/bin/sh\necho game > '" + ran + "'\n", true, "game"},
        {"a script that may not be run", "#!/bin/sh\necho game > '" + ran + "'\n", false, "wine"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(ran);
        InstallFakeWine();
        WriteScript(tools.File("bin/wine"), "echo wine > '" + ran + "'\n");
        WriteWhole(game.File("gta-vc.exe"), c.bytes);
        fs::permissions(game.File("gta-vc.exe"), c.executable ? fs::perms::owner_all : fs::perms::owner_read |
                                                                                         fs::perms::owner_write);
        Trigger(kCmdSaveAndRun);
        ASSERT_EVENTUALLY_WITHIN(fs::exists(ran) && !ReadWhole(ran).empty(), 10000);
        EXPECT_EQ(ReadWhole(ran), std::string(c.ranBy) + "\n");
    }
}

// WINE names the wine to use, as wine's own tools take it; one not there is told by name.
TEST_F(GameStartTest, TheWineVariableNamesTheWine) {
    const std::string marker = InstallFakeWine();  // on the PATH, and not to be used
    const std::string ran = tools.File("other-ran.txt");
    const std::string other = tools.File("other/wine-staging");
    WriteScript(other, "printf '%s\\n' \"$@\" > '" + ran + "'\n");
    qputenv("WINE", QByteArray::fromStdString(other));
    Trigger(kCmdSaveAndRun);
    ASSERT_EVENTUALLY_WITHIN(fs::exists(ran) && !ReadWhole(ran).empty(), 10000);
    EXPECT_EQ(ReadWhole(ran), "gta-vc.exe\n");
    EXPECT_FALSE(fs::exists(marker));

    qputenv("WINE", QByteArray::fromStdString(tools.File("nowhere/wine")));
    QString text;
    answers.Then(ReadMessage(nullptr, &text));
    Trigger(kCmdSaveAndRun);
    EXPECT_TRUE(text.contains("could not be started")) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromStdString(tools.File("nowhere/wine")))) << text.toStdString();
    EXPECT_EQ(Note(), Written() + " The game could not be started.");
}

// The sample's gta-vc.exe is a program of its own, which needs no wine.
TEST_F(GameStartTest, TheSampleGamesStandInRunsWithoutWineAndSaysSo) {
    ASSERT_TRUE(fs::exists(SampleStandIn())) << "the build makes the stand-in";
    fs::copy_file(SampleStandIn(), game.File("gta-vc.exe"), fs::copy_options::overwrite_existing);
    HideWine();
    Trigger(kCmdSaveAndRun);
    EXPECT_EVENTUALLY_WITHIN(Note().contains("stand-in ran"), 10000) << Note().toStdString();
    EXPECT_TRUE(Note().startsWith("The game ended at once, saying: \"The sample game's stand-in ran: ")) << Note().toStdString();
    EXPECT_TRUE(Note().endsWith(Written())) << Note().toStdString();
    // A message would be a modal that no answer expects: the fixture fails on it.
    EXPECT_FALSE(HappensWithin(300, [] { return QApplication::activeModalWidget() != nullptr; }));
}

// The status bar says what became of the start: once the game is known to
// have failed, "started" is gone, and the dialog's words follow.
TEST_F(GameStartTest, AFailedStartReplacesStartedInTheStatusBar) {
    InstallFakeWine();
    WriteScript(tools.File("bin/wine"), "sleep 0.5\necho 'File not found' >&2\nexit 1\n");
    QString text;
    QString noteWhileAsked;
    answers.Then([&](QWidget* modal) {
        noteWhileAsked = Note();
        ReadMessage(nullptr, &text)(modal);
    });
    Trigger(kCmdSaveAndRun);
    EXPECT_EQ(Note(), Written() + " The game was started.");
    EXPECT_EVENTUALLY_WITHIN(answers.AllAnswered(), 10000);
    EXPECT_TRUE(text.contains("File not found")) << text.toStdString();
    EXPECT_EQ(noteWhileAsked, Written() + " The game did not start.");
    EXPECT_EQ(Note(), Written() + " The game did not start.");
}

// The game's output goes to a temporary file whose name goes as soon as the
// game holds it; what the game says is still read.
TEST_F(GameStartTest, NoTemporaryFileIsLeftWhileTheGameRunsOrAfter) {
    UseOwnTemporaryFolder();
    const struct {
        const char* what;
        const char* body;
        bool fails;
    } cases[] = {
        {"a game that fails after a while", "sleep 1\necho 'File not found' >&2\nexit 1\n", true},
        {"a game that keeps running", "sleep 1\n", false},
        {"a game that ends at once, saying something", "echo 'a word from the game'\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        InstallFakeWine();
        WriteScript(tools.File("bin/wine"), c.body);
        QString text;
        if (c.fails) answers.Then(ReadMessage(nullptr, &text));
        Trigger(kCmdSaveAndRun);
        EXPECT_TRUE(ContentsOf(Utf8(temp.Root())).empty()) << "while the game runs";
        if (c.fails) {
            EXPECT_EVENTUALLY_WITHIN(answers.AllAnswered(), 10000);
            EXPECT_TRUE(text.contains("File not found")) << text.toStdString();
        } else {
            QTest::qWait(1200);
        }
        EXPECT_TRUE(ContentsOf(Utf8(temp.Root())).empty()) << "after the game";
    }
    EXPECT_TRUE(Note().contains("a word from the game")) << Note().toStdString();
}

}  // namespace
}  // namespace vantrel::test
