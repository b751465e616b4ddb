// Start-up: config.cfg read from the program folder, or the game's
// executable asked for before the main window shows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QTest>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <optional>

#include "app/main_window.h"
#include "app/startup.h"
#include "tests/support/modal_answers.h"
#include "tests/support/temp_folder.h"
#include "ui/node_editor_dialog.h"
#include "ui/node_editor_factory.h"

namespace vantrel::test {
namespace {

// NotAsked queues no reply to a dialog; the other two queue one, which picks the game folder's
// gta-vc.exe or dismisses the dialog.
enum class Answer { NotAsked, ChooseExe, Cancel };

// One row of the table below. The name becomes the end of the test's name, so it must be unique
// and hold only letters, digits or underscores.
struct StartCase {
    const char* name;
    std::optional<std::string> config;  // nullopt: no config.cfg; "{game}" stands for the game folder
    Answer answer;
    bool gameFolderExpected;             // gameFolder is the game folder (else empty)
    // nullopt would skip the check, while "" still demands that the file reads back as empty.
    std::optional<std::string> configAfter;  // config.cfg's content afterwards
};

// "{game}" stands for the game folder without its separator, "{/}" for the
// system's own separator.
std::string Fill(std::string text, const std::string& game) {
    // With the game folder "/tmp/g" and the separator "/", "{game}{/}" becomes "/tmp/g{/}" and
    // then "/tmp/g/". Each search starts again from the front, so a value must not contain its own
    // mark or the loop would not end.
    for (const auto& [mark, value] : {std::pair<std::string, std::string>{"{game}", game}, {"{/}", {kSeparator}}})
        for (std::size_t at; (at = text.find(mark)) != std::string::npos;) text.replace(at, mark.size(), value);
    return text;
}

class StartupTest : public testing::TestWithParam<StartCase> {
protected:
    CurrentFolderGuard guard;
    TempFolder program;
    TempFolder game;
    TempFolder elsewhere;
};

TEST_P(StartupTest, ReadsOrAsksForTheGameFolder) {
    const StartCase& c = GetParam();
    WriteWhole(game.File("gta-vc.exe"), "");
    // Path() ends with a separator. Cutting it off lets a row choose with "{/}" whether config.cfg
    // has one.
    const std::string gameNoSeparator = game.Path().substr(0, game.Path().size() - 1);
    // A nullopt row leaves no file at all, unlike the "" row, which writes an empty one.
    if (c.config) WriteWhole(program.File("config.cfg"), Fill(*c.config, gameNoSeparator));
    // Started from another folder: config.cfg is still found beside the program.
    std::filesystem::current_path(elsewhere.Path());

    ModalAnswers answers;
    // Starts as true so that the check below fails if the handler never ran.
    bool mainWindowShownWhenAsked = true;
    QStringList filters;
    QString initialName;
    bool ownDialog = false;
    QString startFolder;
    bool mustExist = false;
    if (c.answer != Answer::NotAsked) {
        // Runs inside StartWorkspace while the dialog is open. The reply ends the dialog, so what
        // the checks need is copied into the locals first.
        answers.Then([&](QWidget* modal) {
            mainWindowShownWhenAsked = false;
            // The main window already exists here, and topLevelWidgets() lists hidden windows too,
            // so only isVisible() tells whether it shows.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (qobject_cast<MainWindow*>(w) && w->isVisible()) mainWindowShownWhenAsked = true;
            if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                filters = dialog->nameFilters();
                // selectedFiles() gives full paths, so only the last part is kept; value(0) yields
                // an empty string if nothing is preselected.
                initialName = QFileInfo(dialog->selectedFiles().value(0)).fileName();
                ownDialog = dialog->testOption(QFileDialog::DontUseNativeDialog);
                startFolder = dialog->directory().absolutePath();
                mustExist = dialog->fileMode() == QFileDialog::ExistingFile;
            }
            if (c.answer == Answer::ChooseExe) ChooseFile(QString::fromStdString(game.File("gta-vc.exe")))(modal);
            else CancelDialog()(modal);
        });
    }

    auto frame = std::make_unique<MainWindow>();
    // Has to come before StartWorkspace, during which the node editor is expected to open.
    frame->workspace().SetNodeEditorFactory(&CreateNodeEditor);
    StartWorkspace(frame->workspace(), frame.get(), program.Path(), frame.get());

    EXPECT_TRUE(answers.AllAnswered());
    // The folder is expected with its separator even for the NoTrailingSeparator row, whose
    // config.cfg lacks one.
    EXPECT_EQ(frame->workspace().gameFolder, c.gameFolderExpected ? game.Path() : std::string());
    EXPECT_EQ(frame->workspace().programFolder, program.Path());
    EXPECT_EQ(CurrentFolder(), program.Path());
    EXPECT_EQ(frame->findChildren<NodeEditorDialog*>().size(), 1) << "the node editor opens once at start";
    if (c.configAfter) {
        // A config that could be used must stay as it was, line break and byte order mark
        // included; only a choice in the dialog writes a new one.
        EXPECT_EQ(ReadWhole(program.File("config.cfg")), Fill(*c.configAfter, gameNoSeparator));
    }
    if (c.answer != Answer::NotAsked) {
        EXPECT_FALSE(mainWindowShownWhenAsked);
        EXPECT_EQ(filters, (QStringList{"Gta-vc.exe (*.exe)", "All Files (*.*)"}));
        EXPECT_EQ(initialName, "gta-vc.exe");
        EXPECT_TRUE(ownDialog) << "tests ask for Qt's own dialogs";
        // absolutePath() drops the trailing separator, so both sides are compared in Qt's form.
        EXPECT_EQ(startFolder, QDir(QString::fromStdString(program.Path())).absolutePath())
            << "no game folder is known yet: the program's";
        EXPECT_TRUE(mustExist);
    }
}

// The lambda gives each row a readable name, such as
// Configs/StartupTest.ReadsOrAsksForTheGameFolder/NoConfig. In the byte order mark's row the "{"
// also ends the last \x escape, which would otherwise take in any hex digits after it.
INSTANTIATE_TEST_SUITE_P(
    Configs, StartupTest,
    testing::Values(StartCase{"NoConfig", std::nullopt, Answer::ChooseExe, true, "{game}{/}"},
                    StartCase{"EmptyConfig", "", Answer::ChooseExe, true, "{game}{/}"},
                    StartCase{"OnlyLineBreak", "\r\n", Answer::ChooseExe, true, "{game}{/}"},
                    StartCase{"NoConfigCancelled", std::nullopt, Answer::Cancel, false, ""},
                    StartCase{"GoodConfig", "{game}{/}", Answer::NotAsked, true, "{game}{/}"},
                    StartCase{"TrailingLineBreak", "{game}{/}\r\n", Answer::NotAsked, true, "{game}{/}\r\n"},
                    StartCase{"TrailingLineFeed", "{game}{/}\n", Answer::NotAsked, true, "{game}{/}\n"},
                    StartCase{"NoTrailingSeparator", "{game}", Answer::NotAsked, true, "{game}"},
                    // As Notepad saves it in UTF-8: the mark is no part of the folder.
                    StartCase{"ByteOrderMark", "\xEF\xBB\xBF{game}{/}\r\n", Answer::NotAsked, true,
                              "\xEF\xBB\xBF{game}{/}\r\n"}),
    [](const testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

TEST(StartupProblems, AConfigThatCannotBeWrittenIsReported) {
    CurrentFolderGuard guard;
    TempFolder program;
    TempFolder game;
    WriteWhole(game.File("gta-vc.exe"), "");
    // A folder where config.cfg should be: neither readable as a file nor replaceable.
    std::filesystem::create_directories(program.File("config.cfg"));

    QString caption;
    QString text;
    ModalAnswers answers;
    // Replies are queued in the order the dialogs come: the file choice, then the message about
    // the failed write.
    answers.Then(ChooseFile(QString::fromStdString(game.File("gta-vc.exe")))).Then(ReadMessage(&caption, &text));
    auto frame = std::make_unique<MainWindow>();
    frame->workspace().SetNodeEditorFactory(&CreateNodeEditor);
    StartWorkspace(frame->workspace(), frame.get(), program.Path(), frame.get());

    EXPECT_TRUE(answers.AllAnswered());
    EXPECT_EQ(caption, "vantrel");
    EXPECT_TRUE(text.contains("config.cfg")) << text.toStdString();
    // The expected words come from the system's own text for EISDIR, so they're not tied to one
    // platform's wording.
    EXPECT_TRUE(text.contains(QString::fromStdString(std::generic_category().message(EISDIR)))) << "the reason is given: " << text.toStdString();
    EXPECT_EQ(frame->workspace().gameFolder, game.Path()) << "the choice still holds for this run";
}

TEST(StartupProblems, ProgramFolderIsTheExecutablesFolderWithSeparator) {
    const std::string folder = ProgramFolderOfExecutable();
    // Stops the test here, since back() on an empty string is undefined.
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), kSeparator);
    // The file name is appended directly, so this finds the executable only if the folder is the
    // right one and ends in a separator.
    EXPECT_TRUE(std::filesystem::exists(folder + QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString()));
}

}  // namespace
}  // namespace vantrel::test
