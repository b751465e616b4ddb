// Save and Run on Windows: the game's file written, then gta-vc.exe started
// by bare name from the game folder with its window minimised, and a start
// that fails at once told, with no temporary file left behind. A built
// stand-in plays the game, and the sample game's own stand-in says what it is.
// And the file dialogs are Windows' own unless a test asks for Qt's.
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <QCoreApplication>
#include <QDir>

#include <QTimer>

#include <filesystem>
#include <memory>
#include <functional>

#include <QAbstractButton>
#include <QMessageBox>

#include "app/backup_generations.h"
#include "app/recovery_offer.h"
#include "file_commands_fixture.h"
#include "model/recovery.h"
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
    // Windows deletes the file once the last handle goes, the game's with its process.
    EXPECT_EVENTUALLY_WITHIN(ContentsOf(Utf8(temp.Root())).empty(), 5000) << "once its output was read";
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

// A modder's folders hold letters beyond ASCII. Every file command, the
// backups and a recovery copy work in a program folder and a game folder whose
// names hold a, s and a CJK letter (as UTF-16 on the way to Windows), and no
// folder of a garbled name appears beside them.
class LetteredFoldersTest : public SaveAndRunTest {
protected:
    // "Städte Editor 街" and "Große Spiele 街".
    const std::string programName = "St\xC3\xA4" "dte Editor \xE8\xA1\x97";
    const std::string gameName = "Gro\xC3\x9F" "e Spiele \xE8\xA1\x97";
    std::string ProgramPath() const { return root.File(programName) + kSeparator; }
    std::string GamePath() const { return root.File(gameName) + kSeparator; }
    std::string LetteredGameFile() const { return GamePath() + "data\\maps\\paths.ipl"; }

    // Starts the editor again from the lettered program folder.
    void StartInLetteredFolders() {
        const fs::path built = FromUtf8(QCoreApplication::applicationDirPath().toStdString()) / "vantrel-fake-game.exe";
        WriteWhole(GamePath() + "data\\maps\\paths.ipl", IplBytes({T::Car, T::Ped}));
        fs::copy_file(built, FromUtf8(GamePath() + "gta-vc.exe"));
        WriteWhole(ProgramPath() + "config.cfg", GamePath());
        frame.reset();
        frame = std::make_unique<MainWindow>();
        frame->workspace().SetNodeEditorFactory(&CreateNodeEditor);
        StartWorkspace(frame->workspace(), frame.get(), ProgramPath(), frame.get());
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    }

    TempFolder root;
};

TEST_F(LetteredFoldersTest, EveryFileCommandWorksThereAndNoOtherFolderAppears) {
    ASSERT_NO_FATAL_FAILURE(StartInLetteredFolders());
    EXPECT_EQ(CurrentFolder(), ProgramPath());
    const QString gameFile = QString::fromStdString(LetteredGameFile());

    Trigger(kCmdLoad);
    ASSERT_EQ(view().Network().objectCount, 2);

    const std::string imported = GamePath() + "data\\maps\\Stra\xC3\x9F" "e \xE8\xA1\x97.ipl";
    WriteWhole(imported, IplBytes({T::Boat}));
    answers.Then(ChooseFile(QString::fromStdString(imported)));
    Trigger(kCmdImport);
    ASSERT_EQ(view().Network().objectCount, 3);

    Trigger(kCmdSave);
    EXPECT_SAME_BYTES(WritePathFile(view().Network(), nullptr), ReadWhole(LetteredGameFile()));
    EXPECT_SAME_BYTES(IplBytes({T::Car, T::Ped}), ReadWhole(LetteredGameFile() + ".bak"));
    EXPECT_EQ(BackupGenerations(gameFile).size(), 1);

    const std::string marker = GamePath() + "game-ran.txt";
    Trigger(kCmdSaveAndRun);
    ASSERT_EVENTUALLY_WITHIN(fs::exists(FromUtf8(marker)) && !ReadWhole(marker).empty(), 10000);
    EXPECT_EQ(ReadWhole(marker), GamePath() + "\ngta-vc.exe\n1\nminimised\n");
    EXPECT_EQ(BackupGenerations(gameFile).size(), 2);

    SetNetwork(*MakeNetwork({T::Ped}));
    answers.Then(ChooseFile(gameFile)).Then(AnswerQuestion(QMessageBox::Yes));
    Trigger(kCmdExport);
    EXPECT_SAME_BYTES(WritePathFile(view().Network(), nullptr), ReadWhole(LetteredGameFile()));
    EXPECT_EQ(BackupGenerations(gameFile).size(), 3);

    // A recovery copy another system's in-place save left, naming the file by
    // its letters: found before the next save, and put back there.
    const std::string old = IplBytes({T::Boat, T::Boat});
    const std::string copies = UserDataFolder() + "\\recovery";
    WriteWhole(copies + "\\" + RecoveryCopyName(LetteredGameFile()),
               EncodeRecoveryRecord({LetteredGameFile(), old, 5, ContentDigest("whole"), {}}));
    QString offer;
    answers.Then([&offer](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_TRUE(box);
        offer = box->text();
        for (QAbstractButton* b : box->buttons()) {
            if (b->text() == "Put the Old File Back") return b->click();
        }
        box->reject();
    });
    Trigger(kCmdSave);
    EXPECT_TRUE(offer.contains(QString::fromStdString(gameName))) << offer.toStdString();
    EXPECT_SAME_BYTES(old, ReadWhole(LetteredGameFile() + ".bak"));
    EXPECT_FALSE(FindInterruptedSave(UserDataFolder(), LetteredGameFile()));

    // Beside the two folders nothing, and in them only what the commands made.
    FolderContents top = ContentsOf(root.Path());
    EXPECT_EQ(top.size(), 2u);
    EXPECT_TRUE(top.count(programName) && top.count(gameName));
    const FolderContents maps = ContentsOf(GamePath() + "data\\maps");
    EXPECT_EQ(maps.size(), 4u);
    for (const char* name : {"paths.ipl", "paths.ipl.bak", "paths.ipl.backups"}) EXPECT_TRUE(maps.count(name)) << name;
    const FolderContents programFolder = ContentsOf(ProgramPath());
    EXPECT_EQ(programFolder.size(), 1u) << "config.cfg alone";
}

// A shown top-level window of this process of the system's dialog class
// titled `title`, or null.
HWND FindSystemDialog(const wchar_t* title) {
    struct Search {
        const wchar_t* title;
        HWND found = nullptr;
    } search{title};
    ::EnumWindows(
        [](HWND window, LPARAM param) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(param);
            DWORD process = 0;
            ::GetWindowThreadProcessId(window, &process);
            if (process != ::GetCurrentProcessId() || !::IsWindowVisible(window)) return TRUE;
            // The title as the window holds it, without a message to it.
            wchar_t name[64] = {};
            wchar_t text[64] = {};
            ::GetClassNameW(window, name, 64);
            ::InternalGetWindowText(window, text, 64);
            if (std::wstring_view(name) == L"#32770" && std::wstring_view(text) == s.title) {
                s.found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

TEST_F(FileCommandsTest, ImportAndExportShowWindowsOwnFileDialogs) {
    qunsetenv("VANTREL_QT_FILE_DIALOGS");
    SetNetwork(*MakeNetwork({T::Car}));
    for (const auto& [command, title] : {std::pair{kCmdImport, L"Open"}, std::pair{kCmdExport, L"Save As"}}) {
        // The QFileDialog stands behind Windows' own, off the screen, while
        // Windows' runs its loop; Qt's timers still fire in that loop.
        QObject lookingEnds;  // pending looks go with it, at the end of each round
        bool offScreen = false;
        int looks = 0;
        int cancels = 0;
        std::function<void()> look = [&, title = title] {
            if (HWND dialog = FindSystemDialog(title)) {
                // Cancel as its button does; should that not close it, as its close box does.
                ::PostMessageW(dialog, cancels++ == 0 ? WM_COMMAND : WM_CLOSE, IDCANCEL, 0);
            } else if (cancels > 0 || ++looks > 200) {
                if (auto* qt = qobject_cast<QDialog*>(QApplication::activeModalWidget())) qt->reject();
                return;
            }
            QTimer::singleShot(100, &lookingEnds, look);
        };
        answers.Then([&](QWidget* modal) {
            offScreen = modal->testAttribute(Qt::WA_DontShowOnScreen);
            look();
        });
        Trigger(command);
        EXPECT_TRUE(offScreen) << "Qt's dialog is not the one shown, for command " << command;
        EXPECT_GT(cancels, 0) << "a dialog of Windows' own, titled as Qt's, for command " << command;
        EXPECT_EQ(view().Network().objectCount, 1) << "cancelled: nothing read or written";
    }
    qputenv("VANTREL_QT_FILE_DIALOGS", "1");
}

}  // namespace
}  // namespace vantrel::test
