// Load, Import, Export and New through their menu commands, with the
// dialogs answered as a user would.
#include <QCheckBox>
#include <QDir>

#include <cerrno>
#include <filesystem>

#include "file_commands_fixture.h"
#include "model/ipl_writer.h"
#include "tests/support/same_bytes.h"

namespace vantrel::test {
namespace {

namespace fs = std::filesystem;

using T = ObjectType;

TEST_F(FileCommandsTest, LoadReplacesTheNetworkWithTheGamesFile) {
    WriteWhole(GameFile(), IplBytes({T::Car, T::Ped, T::Boat}));
    SetNetwork(*MakeNetwork({T::Boat, T::Boat, T::Boat, T::Boat, T::Boat}));
    fs::current_path(tools.Path());
    WatchProgress();

    Trigger(kCmdLoad);

    EXPECT_EQ(view().Network().objectCount, 3);
    EXPECT_EQ(view().Network().objects[2].type, T::Ped);
    EXPECT_FLOAT_EQ(view().Network().objects[3].nodes[0].x, 30);
    EXPECT_EQ(view().Network().objects[4].nodes[0].kind, 0) << "nothing of the old network survives";
    EXPECT_EQ(Rows(), (std::vector<std::pair<int, T>>{{1, T::Car}, {2, T::Ped}, {3, T::Boat}}));
    EXPECT_TRUE(view().Switches().carsVisible);
    EXPECT_TRUE(editor()->carsBox->isChecked());
    EXPECT_EQ(seen_.title, "Loading...");
    EXPECT_TRUE(seen_.visible);
    EXPECT_EQ(seen_.position, QPoint(200, 250));
    ASSERT_TRUE(Progress());
    EXPECT_TRUE(Progress()->isHidden());
    EXPECT_EQ(Progress()->parentWidget(), frame.get());
    EXPECT_EQ(CurrentFolder(), program.Path());
}

TEST_F(FileCommandsTest, LoadFindsTheFileWhateverItsLetterCase) {
    WriteWhole(game.File("Data/Maps/PATHS.IPL"), IplBytes({T::Car, T::Car}));
    Trigger(kCmdLoad);
    EXPECT_EQ(view().Network().objectCount, 2);
}

TEST_F(FileCommandsTest, LoadOfAMissingFileChangesNothingAndSaysWhy) {
    SetNetwork(*MakeNetwork({T::Car, T::Ped}));
    QString caption, text;
    answers.Then(ReadMessage(&caption, &text));
    Trigger(kCmdLoad);
    EXPECT_EQ(caption, "vantrel");
    EXPECT_TRUE(text.contains("paths.ipl")) << text.toStdString();
    EXPECT_TRUE(text.contains(Reason(ENOENT))) << text.toStdString();
    EXPECT_EQ(view().Network().objectCount, 2);
    EXPECT_EQ(Rows(), (std::vector<std::pair<int, T>>{{1, T::Car}, {2, T::Ped}}));
}

TEST_F(FileCommandsTest, LoadOfMoreObjectsThanTheNetworkTakesSaysSo) {
    WriteWhole(GameFile(), IplBytes(std::vector<T>(PathNetwork::kCapacity, T::Car)));
    // One more object after the capacity's worth.
    std::string bytes = ReadWhole(GameFile());
    const std::string extra = "1, -1\r\n" + [] {
        std::string nodes;
        for (int i = 0; i < 12; ++i) nodes += "\t1, -1, 0, 16, 16, 16, 2, 0, 0, 0, 0, 0\r\n";
        return nodes;
    }();
    bytes.insert(bytes.size() - std::string("end\r\n").size(), extra);
    WriteWhole(GameFile(), bytes);
    QString text;
    answers.Then(ReadMessage(nullptr, &text));
    Trigger(kCmdLoad);
    EXPECT_EQ(view().Network().objectCount, PathNetwork::kCapacity);
    EXPECT_EQ(Rows().size(), static_cast<std::size_t>(PathNetwork::kCapacity));
    EXPECT_TRUE(text.contains("more objects")) << text.toStdString();
}

TEST_F(FileCommandsTest, ImportAppendsTheChosenFilesObjects) {
    WriteWhole(GameFile(), IplBytes({T::Car, T::Ped}));
    Trigger(kCmdLoad);
    const std::string extra = tools.File("extra.ipl");
    WriteWhole(extra, IplBytes({T::Boat, T::Car, T::Ped}));
    QStringList filters;
    QString suffix;
    bool mustExist = false;
    answers.Then([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_TRUE(dialog);
        filters = dialog->nameFilters();
        suffix = dialog->defaultSuffix();
        mustExist = dialog->fileMode() == QFileDialog::ExistingFile;
        // Typed without its suffix: the default one is added.
        ChooseFile(QString::fromStdString(tools.File("extra")))(modal);
    });
    WatchProgress();
    Trigger(kCmdImport);

    EXPECT_EQ(filters, (QStringList{"GtaVC Path Files (*.ipl)", "All Files (*.*)"}));
    EXPECT_EQ(suffix, "ipl");
    EXPECT_TRUE(mustExist);
    EXPECT_EQ(view().Network().objectCount, 5);
    EXPECT_EQ(Rows(), (std::vector<std::pair<int, T>>{{1, T::Car}, {2, T::Ped}, {3, T::Boat}, {4, T::Car}, {5, T::Ped}}));
    EXPECT_EQ(seen_.title, "Importing...");
    EXPECT_TRUE(seen_.visible);
    EXPECT_TRUE(Progress()->isHidden());
    EXPECT_EQ(CurrentFolder(), program.Path());
}

TEST_F(FileCommandsTest, CancelledImportDoesNothing) {
    SetNetwork(*MakeNetwork({T::Car}));
    answers.Then(CancelDialog());
    Trigger(kCmdImport);
    EXPECT_EQ(view().Network().objectCount, 1);
    EXPECT_EQ(Progress(), nullptr) << "no progress dialog without a file";
}

TEST_F(FileCommandsTest, ExportWritesTheNetworkWhereTheUserSays) {
    SetNetwork(*MakeNetwork({T::Car, T::None, T::Boat}));
    fs::create_directories(game.File("data/maps"));
    const std::string target = tools.File("out.ipl");
    WriteWhole(target, "old content");
    QString startFolder;
    bool asksOverwrite = true;
    QStringList filters;
    answers.Then([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_TRUE(dialog);
        startFolder = dialog->directory().absolutePath();
        asksOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        filters = dialog->nameFilters();
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(dialog->defaultSuffix(), "");
        ChooseFile(QString::fromStdString(target))(modal);
    });
    Trigger(kCmdExport);

    EXPECT_EQ(startFolder, QDir::cleanPath(QString::fromStdString(game.File("data/maps"))));
    EXPECT_FALSE(asksOverwrite);
    EXPECT_EQ(filters, (QStringList{"IPL path file (*.ipl)", "All Files (*.*)"}));
    EXPECT_SAME_BYTES(WritePathFile(view().Network(), nullptr), ReadWhole(target));
    ASSERT_TRUE(Progress());
    EXPECT_EQ(Progress()->windowTitle(), "Exporting...");
    EXPECT_TRUE(Progress()->isHidden());
    EXPECT_EQ(Progress()->progress()->maximum(), 3);
    EXPECT_EQ(Progress()->progress()->value(), 3);
    EXPECT_EQ(CurrentFolder(), program.Path());
}

TEST_F(FileCommandsTest, ExportIntoAMissingFolderSaysWhy) {
    SetNetwork(*MakeNetwork({T::Car}));
    QString text;
    answers.Then(ChooseFile(QString::fromStdString(tools.File("no-such-folder/out.ipl")))).Then(ReadMessage(nullptr, &text));
    Trigger(kCmdExport);
    EXPECT_TRUE(text.contains(Reason(ENOENT))) << text.toStdString();
    EXPECT_FALSE(fs::exists(tools.File("no-such-folder")));
}

TEST_F(FileCommandsTest, NewEmptiesTheNetworkAndTheLists) {
    WriteWhole(GameFile(), IplBytes({T::Car, T::Ped}));
    Trigger(kCmdLoad);
    view().Document().SetSelection({2, 1});
    Trigger(kCmdNew);
    EXPECT_EQ(view().Network().objectCount, 0);
    EXPECT_EQ(view().Network().objects[1].nodes[0].kind, 0);
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(view().CurrentSelection().selectedObject, 0);
    EXPECT_EQ(view().CurrentSelection().selectedNode, -1);
    EXPECT_EQ(workspace().gameFolder, game.Path());
}

TEST_F(FileCommandsTest, ExportedFileLoadsBackTheSameObjects) {
    SetNetwork(*MakeNetwork({T::Car, T::None, T::Boat, T::Ped}));
    answers.Then(ChooseFile(QString::fromStdString(GameFile())));
    fs::create_directories(game.File("data/maps"));
    Trigger(kCmdExport);
    Trigger(kCmdLoad);
    EXPECT_EQ(view().Network().objectCount, 3);
    EXPECT_EQ(Rows(), (std::vector<std::pair<int, T>>{{1, T::Car}, {2, T::Boat}, {3, T::Ped}}));
}

}  // namespace
}  // namespace vantrel::test
