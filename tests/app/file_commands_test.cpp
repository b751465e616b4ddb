// Load, Import, Export and New through their menu commands, with the
// dialogs answered as a user would.
#include <QCheckBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileSystemModel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QUrl>
#include <QSignalSpy>

#include <cerrno>
#include <filesystem>
#include <functional>

#include "app/backup_generations.h"
#include "app/folder_rules.h"
#include "app/recent_imports.h"
#include "file_commands_fixture.h"
#include "model/ipl_writer.h"
#include "tests/support/same_bytes.h"
#include "ui/dialog_numbers.h"

namespace vantrel::test {
namespace {

namespace fs = std::filesystem;

using T = ObjectType;

// Five boats are in the network before the Load and three other objects are in the file, so the
// old network is the longer one. That leaves slots 4 and 5 to be emptied, which a Load that only
// wrote over the first three would miss.
TEST_F(FileCommandsTest, LoadReplacesTheNetworkWithTheGamesFile) {
    WriteWhole(GameFile(), IplBytes({T::Car, T::Ped, T::Boat}));
    SetNetwork(*MakeNetwork({T::Boat, T::Boat, T::Boat, T::Boat, T::Boat}));
    // The working folder is moved away from the program's first; otherwise the check of
    // CurrentFolder() at the end would pass even if Load never set it.
    fs::current_path(tools.Path());
    // Has to come before the command: the dialog is hidden again by the time Trigger returns, so
    // its title, place and visibility can only be caught from the observer while the Load runs.
    WatchProgress();

    Trigger(kCmdLoad);

    EXPECT_EQ(view().Network().objectCount, 3);
    // Objects are counted from 1, so objects[2] is the file's second, the Ped, and objects[4] is
    // the first slot past the three that were read.
    EXPECT_EQ(view().Network().objects[2].type, T::Ped);
    EXPECT_FLOAT_EQ(view().Network().objects[3].nodes[0].x, 30);
    EXPECT_EQ(view().Network().objects[4].nodes[0].kind, 0) << "nothing of the old network survives";
    EXPECT_EQ(Rows(), (std::vector<std::pair<int, T>>{{1, T::Car}, {2, T::Ped}, {3, T::Boat}}));
    // The view's switch and the editor's box hold the same state in two places, and both must say
    // that cars are shown after a Load.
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

// The object list writes a Load's rows over the rows it has and takes the
// rest as one insertion, and a second Load of the file shows what the first
// did: the rows, the selected row in view, the object listed.
TEST_F(FileCommandsTest, LoadListsItsRowsInOneInsertionAndKeepsTheSelectedRowInView) {
    // The kinds go round in threes (Ped, Car, Boat), so a row written one place off its object
    // shows another kind and fails the comparison of rows.
    std::vector<T> types;
    for (int i = 0; i < 400; ++i) types.push_back(i % 3 == 0 ? T::Ped : i % 3 == 1 ? T::Car : T::Boat);
    WriteWhole(GameFile(), IplBytes(types));
    SetNetwork(*MakeNetwork({T::Boat, T::Boat}));
    RowList& list = *editor()->objectList;
    // The spy is attached after SetNetwork, so the two rows that call put in the list are not
    // counted.
    QSignalSpy inserted(list.model(), &QAbstractItemModel::rowsInserted);

    Trigger(kCmdLoad);
    ASSERT_EQ(inserted.size(), 1);
    // rowsInserted carries the parent, the first row and the last row. Rows 0 and 1 were there and
    // are written over, so the one insertion runs from 2 to 399, which is 398 new rows.
    EXPECT_EQ(inserted[0].at(1).toInt(), 2);
    EXPECT_EQ(inserted[0].at(2).toInt(), 399);
    std::vector<std::pair<int, T>> expected;
    // Rows name their objects from 1 while the vector counts from 0: object 400 is types[399].
    for (int g = 1; g <= 400; ++g) expected.emplace_back(g, types[static_cast<std::size_t>(g - 1)]);
    EXPECT_EQ(Rows(), expected);
    EXPECT_EQ(editor()->listedObject, 400) << "the last row read is listed";

    QCoreApplication::processEvents();  // the list lays out its rows, as before a user's pick
    // Object 300 with no node, -1 standing for none. Its row is 299, since rows count from 0.
    view().Document().SetSelection({300, -1});
    // Being selected is not enough: the row's rectangle has to lie wholly inside the viewport, so
    // a list that kept the selection but scrolled back to the top fails. It is checked before the
    // second Load too, so that the later check has a true state to be compared with.
    const auto selectedRowInView = [&list] {
        return list.IsRowSelected(299) &&
               list.viewport()->rect().contains(list.visualRect(list.model()->index(299, 0)));
    };
    ASSERT_TRUE(selectedRowInView());
    // Forgets the insertion of the first Load, so that the spy's count is that of the second Load
    // alone.
    inserted.clear();
    Trigger(kCmdLoad);
    QCoreApplication::processEvents();  // what the user sees once the Load is done
    EXPECT_TRUE(inserted.isEmpty()) << "every row was there already";
    EXPECT_EQ(Rows(), expected);
    EXPECT_EQ(view().Document().CurrentSelection().selectedObject, 300) << "a Load leaves the selection";
    EXPECT_TRUE(selectedRowInView());
    // The two neighbours of row 299 and both ends of the list: a selection that slipped by one, or
    // one that fell to the first or last row, shows here.
    for (int row : {0, 298, 300, 399}) EXPECT_FALSE(list.IsRowSelected(row)) << row;
    // After the first Load the last object read was listed; with an object selected, the second
    // Load must come back to that one instead of 400.
    EXPECT_EQ(editor()->listedObject, 300);
    // Column 4 of the node list's first row is compared with the x of the network just read, to
    // three decimals, so the node list has to show the selected object's own nodes and not those
    // of the last object read.
    EXPECT_EQ(editor()->nodeList->RowText(0, 4), QString::fromStdString(FormatFixed(view().Network().objects[300].nodes[0].x, 3)));
}

// Both folders and the file differ in case from GameFile(), so on a system whose names heed case
// each part of the path has to be matched, not just the last.
TEST_F(FileCommandsTest, LoadFindsTheFileWhateverItsLetterCase) {
    WriteWhole(game.File("Data/Maps/PATHS.IPL"), IplBytes({T::Car, T::Car}));
    Trigger(kCmdLoad);
    EXPECT_EQ(view().Network().objectCount, 2);
}

// No path file is written here, so the Load fails on opening it. The network and the rows must
// both keep the two objects, which means nothing may be emptied before the file is known to be
// readable.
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
    // Fills the network to its last slot, so that the single object added below is the first that
    // has no room.
    WriteWhole(GameFile(), IplBytes(std::vector<T>(PathNetwork::kCapacity, T::Car)));
    // One more object after the capacity's worth.
    std::string bytes = ReadWhole(GameFile());
    // One object as text: a header line and twelve node lines. The lambda is called on the spot,
    // only to build the twelve lines inside the expression.
    const std::string extra = "1, -1\r\n" + [] {
        std::string nodes;
        for (int i = 0; i < 12; ++i) nodes += "\t1, -1, 0, 16, 16, 16, 2, 0, 0, 0, 0, 0\r\n";
        return nodes;
    }();
    // The object goes in just before the closing "end" line, which has to be the last thing in the
    // file. Appended after it, the object would lie outside the section and would not test the
    // limit.
    bytes.insert(bytes.size() - std::string("end\r\n").size(), extra);
    WriteWhole(GameFile(), bytes);
    QString text;
    answers.Then(ReadMessage(nullptr, &text));
    Trigger(kCmdLoad);
    // The objects that fit are kept and listed; the message tells of the rest and does not undo
    // the Load.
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
    // Starts at the opposite of what is expected, so a handler that never ran cannot pass for a
    // right answer.
    bool mustExist = false;
    // The dialog's settings are copied out first, because ChooseFile then answers the dialog and
    // it may not be looked at afterwards. An ASSERT in here leaves only the handler, not the test.
    answers.Then([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_TRUE(dialog);
        filters = dialog->nameFilters();
        suffix = dialog->defaultSuffix();
        mustExist = dialog->fileMode() == QFileDialog::ExistingFile;
        // Typed without its suffix: the default one is added.
        ChooseFile(QString::fromStdString(tools.File("extra")))(modal);
    });
    // Attached after the Load above, so that what is recorded comes from the Import and not from
    // the earlier "Loading..." dialog.
    WatchProgress();
    Trigger(kCmdImport);

    EXPECT_EQ(filters, PathFileFilters());
    EXPECT_EQ(filters, (QStringList{"GtaVC Path Files (*.ipl)", "All Files (*.*)"}));
    EXPECT_EQ(suffix, "ipl");
    EXPECT_TRUE(mustExist);
    EXPECT_EQ(view().Network().objectCount, 5);
    // Two objects were loaded and three imported: the new ones take numbers 3 to 5 and the first
    // two keep theirs.
    EXPECT_EQ(Rows(), (std::vector<std::pair<int, T>>{{1, T::Car}, {2, T::Ped}, {3, T::Boat}, {4, T::Car}, {5, T::Ped}}));
    EXPECT_EQ(seen_.title, "Importing...");
    EXPECT_TRUE(seen_.visible);
    EXPECT_TRUE(Progress()->isHidden());
    EXPECT_EQ(CurrentFolder(), program.Path());
}

// No operation has run in this shell yet, so a progress dialog found afterwards could only have
// been made by the cancelled Import.
TEST_F(FileCommandsTest, CancelledImportDoesNothing) {
    SetNetwork(*MakeNetwork({T::Car}));
    answers.Then(CancelDialog());
    Trigger(kCmdImport);
    EXPECT_EQ(view().Network().objectCount, 1);
    EXPECT_EQ(Progress(), nullptr) << "no progress dialog without a file";
}

TEST_F(FileCommandsTest, ExportWritesTheNetworkWhereTheUserSays) {
    // The None in the middle is a slot without an object to write; it still counts in the progress
    // dialog's range below, which goes to 3 and not 2.
    SetNetwork(*MakeNetwork({T::Car, T::None, T::Boat}));
    // Made so that the save dialog has the game's own folder to open in; the file chosen lies
    // elsewhere, in the tools folder.
    fs::create_directories(game.File("data/maps"));
    const std::string target = tools.File("out.ipl");
    QString startFolder;
    // True until the dialog says otherwise, for the same reason as above: the test wants false,
    // and must not get it from a handler that never ran.
    bool qtAsksOverwrite = true;
    QStringList filters;
    QString suffix;
    answers.Then([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_TRUE(dialog);
        startFolder = dialog->directory().absolutePath();
        qtAsksOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        filters = dialog->nameFilters();
        suffix = dialog->defaultSuffix();
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        ChooseFile(QString::fromStdString(target))(modal);
    });
    Trigger(kCmdExport);

    EXPECT_EQ(startFolder, QDir::cleanPath(QString::fromStdString(game.File("data/maps"))));
    EXPECT_FALSE(qtAsksOverwrite) << "the question is our own, asked once the suffix is on";
    EXPECT_EQ(filters, PathFileFilters()) << "Import lists what Export writes";
    EXPECT_EQ(suffix, "ipl");
    // The expected bytes come from the writer run on the same network, so this checks that Export
    // puts the writer's output on disk unchanged, not what the format looks like.
    EXPECT_SAME_BYTES(WritePathFile(view().Network(), nullptr), ReadWhole(target));
    ASSERT_TRUE(Progress());
    EXPECT_EQ(Progress()->windowTitle(), "Exporting...");
    EXPECT_TRUE(Progress()->isHidden());
    EXPECT_EQ(Progress()->progress()->maximum(), 3);
    // The bar has to end full: the last slot is reported as done before the dialog is hidden.
    EXPECT_EQ(Progress()->progress()->value(), 3);
    EXPECT_EQ(CurrentFolder(), program.Path());
}

// The dialog an Export closed opens for the next Load as a new one would.
TEST_F(FileCommandsTest, TheNextOperationOpensTheProgressDialogAsNew) {
    // Two objects here and three in the file, so the count after the Load cannot be mistaken for
    // that of the exported network.
    SetNetwork(*MakeNetwork({T::Car, T::Boat}));
    WriteWhole(GameFile(), IplBytes({T::Ped, T::Car, T::Car}));
    answers.Then(ChooseFile(QString::fromStdString(tools.File("out.ipl"))));
    Trigger(kCmdExport);
    // Kept to compare by address later: the Load must use this very dialog again, under a new
    // title and at its starting place.
    ProgressDialog* exported = Progress();
    ASSERT_TRUE(exported);
    ASSERT_EQ(exported->windowTitle(), "Exporting...");
    ASSERT_TRUE(exported->isHidden());

    // Begins only after the Export, so seen_ can hold nothing but the state during the Load.
    WatchProgress();
    Trigger(kCmdLoad);
    EXPECT_EQ(view().Network().objectCount, 3);
    EXPECT_EQ(Progress(), exported) << "one dialog serves both";
    EXPECT_EQ(seen_.title, "Loading...");
    EXPECT_TRUE(seen_.visible);
    EXPECT_EQ(seen_.position, QPoint(200, 250));
    EXPECT_TRUE(Progress()->isHidden());
}

// A name typed without a suffix gets .ipl; one with a suffix keeps it.
TEST_F(FileCommandsTest, ExportAddsTheSuffixThatImportLooksFor) {
    SetNetwork(*MakeNetwork({T::Car}));
    // Three ways a name can be typed: without a suffix, with the right one in capitals, and with
    // another one. Only the first is changed.
    const struct {
        const char* typed;
        const char* written;
    } cases[] = {{"plain", "plain.ipl"}, {"kept.IPL", "kept.IPL"}, {"other.txt", "other.txt"}};
    for (const auto& c : cases) {
        answers.Then(ChooseFile(QString::fromStdString(tools.File(c.typed))));
        Trigger(kCmdExport);
        EXPECT_SAME_BYTES(WritePathFile(view().Network(), nullptr), ReadWhole(tools.File(c.written))) << c.typed;
    }
    // The suffix has to be on before the file is written; a file under the bare name would mean
    // that the Export wrote first and named later.
    EXPECT_FALSE(fs::exists(tools.File("plain")));
    // What Export wrote is what Import's dialog lists under its first filter.
    QStringList listed;
    // The dialog's own model is asked for the files it offers. Of the three written above,
    // kept.IPL must be listed, so the filter ignores case, and other.txt must not.
    answers.Then([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_TRUE(dialog);
        // Qt's own file dialog keeps its listing in a child model of this type; a native dialog of
        // the system would have none, and the ASSERT would then fail.
        auto* model = dialog->findChild<QFileSystemModel*>();
        ASSERT_TRUE(model);
        // The dialog opens in the game's folder, so it is led to the tools folder, where the
        // exports went, before its rows are read.
        dialog->setDirectory(QString::fromStdString(tools.Path()));
        const QModelIndex root = model->index(QString::fromStdString(tools.Path()));
        // The dialog reads folders in the background; what it lists settles.
        QTest::qWait(500);
        // The result is dropped on purpose: if no row comes within the five seconds, the list
        // stays empty and the comparison after the Import fails.
        static_cast<void>(QTest::qWaitFor([&] { return model->rowCount(root) > 0; }, 5000));
        for (int row = 0; row < model->rowCount(root); ++row) {
            const QModelIndex index = model->index(row, 0, root);
            // The model keeps filtered files as disabled rows.
            if (!model->fileInfo(index).isDir() && (model->flags(index) & Qt::ItemIsEnabled)) listed << model->fileName(index);
        }
        // Sorted because the order of the model's rows is not what is being tested.
        listed.sort();
        CancelDialog()(modal);
    });
    Trigger(kCmdImport);
    EXPECT_EQ(listed, (QStringList{"kept.IPL", "plain.ipl"}));
}

// Import and Export open in the game's data/maps, in the game folder while it
// has none, and in the program folder while no game folder is there.
TEST_F(FileCommandsTest, FileDialogsOpenWhereTheGamesFilesAre) {
    SetNetwork(*MakeNetwork({T::Car}));
    // Brings both sides to the same form: a trailing separator is taken off, as the dialog's
    // absolutePath() does not have one.
    const auto folderOf = [](const std::string& path) { return QDir(QString::fromStdString(path)).absolutePath(); };
    const struct {
        const char* name;
        std::function<void()> arrange;
        QString expected;
    } cases[] = {
        {"no data/maps", [] {}, folderOf(game.Path())},
        {"data/maps", [&] { fs::create_directories(game.File("Data/Maps")); }, folderOf(game.File("Data/Maps"))},
        {"no game folder", [&] { workspace().gameFolder = game.File("gone") + kSeparator; }, folderOf(program.Path())},
    };
    for (const auto& c : cases) {
        c.arrange();
        // Both dialogs are tried in each state, since Import opens a file and Export saves one,
        // and the two must start in the same place.
        for (const int command : {kCmdImport, kCmdExport}) {
            QString startFolder;
            answers.Then([&](QWidget* modal) {
                // If some other modal comes up, startFolder stays empty and the comparison below
                // fails; the modal is cancelled all the same, so the command can return.
                if (auto* dialog = qobject_cast<QFileDialog*>(modal)) startFolder = dialog->directory().absolutePath();
                CancelDialog()(modal);
            });
            Trigger(command);
            // Windows' names ignore case: data/maps is Data/Maps there.
            EXPECT_EQ(startFolder.compare(c.expected, kFileNamesIgnoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive), 0)
                << c.name << " " << command << ": " << startFolder.toStdString();
        }
    }
}

// Export over a file that exists asks first; No writes nothing.
TEST_F(FileCommandsTest, ExportOverAnExistingFileAsksFirst) {
    // Two objects, so that the file written after Yes cannot be taken for "old content".
    SetNetwork(*MakeNetwork({T::Car, T::Ped}));
    const std::string target = tools.File("out.ipl");
    for (auto answer : {QMessageBox::No, QMessageBox::Yes}) {
        // Written anew for each answer, so that neither round depends on what the other left in
        // the file.
        WriteWhole(target, "old content");
        QString question;
        // Answers are used in the order they are queued: the file dialog first, then the question
        // about the name chosen in it.
        answers.Then(ChooseFile(QString::fromStdString(target))).Then(AnswerQuestion(answer, &question));
        Trigger(kCmdExport);
        EXPECT_EQ(question, QDir::toNativeSeparators(QString::fromStdString(target)) + " exists. Replace it?");
        EXPECT_SAME_BYTES(answer == QMessageBox::Yes ? WritePathFile(view().Network(), nullptr) : "old content",
                          ReadWhole(target));
    }
    // Nothing there: no question.
    answers.Then(ChooseFile(QString::fromStdString(tools.File("new.ipl"))));
    Trigger(kCmdExport);
    EXPECT_TRUE(fs::exists(tools.File("new.ipl")));
}

TEST_F(FileCommandsTest, ExportIntoAMissingFolderSaysWhy) {
    SetNetwork(*MakeNetwork({T::Car}));
    QString text;
    // The name itself is accepted by the dialog; it is the write that fails, and its reason is
    // read from the message that follows.
    answers.Then(ChooseFile(QString::fromStdString(tools.File("no-such-folder/out.ipl")))).Then(ReadMessage(nullptr, &text));
    Trigger(kCmdExport);
    EXPECT_TRUE(text.contains(Reason(ENOENT))) << text.toStdString();
    // Export must not make the folder to get its file written.
    EXPECT_FALSE(fs::exists(tools.File("no-such-folder")));
}

// A config.cfg naming a folder that is not there: each command that needs the
// game folder names it, says where the name came from, and makes nothing.
TEST_F(FileCommandsTest, CommandsOnTheGameFolderNameTheMissingFolderThatConfigCfgNames) {
    const std::string missing = game.File("moved away") + kSeparator;
    // The setting is in place before the shell starts again, because the game folder has to come
    // from config.cfg and not from a change made to the running workspace.
    WriteWhole(program.File("config.cfg"), missing);
    frame.reset();
    StartShell();
    // After the restart, as the network belongs to the shell that was just replaced.
    SetNetwork(*MakeNetwork({T::Car}));
    for (const int command : {kCmdLoad, kCmdSave, kCmdSaveAndRun}) {
        QString text;
        answers.Then(ReadMessage(nullptr, &text));
        Trigger(command);
        // The folder is looked for with its closing separator and the comma after it, so a message
        // that names a file below the folder does not match.
        EXPECT_TRUE(text.contains(QDir::toNativeSeparators(QString::fromStdString(missing)) + ",")) << text.toStdString();
        EXPECT_TRUE(text.contains("config.cfg")) << text.toStdString();
        EXPECT_FALSE(text.contains("paths.ipl:")) << "no file of it was tried: " << text.toStdString();
        EXPECT_FALSE(fs::exists(missing)) << command;
        // The one object has to outlast all three commands, the Load among them, which would
        // otherwise replace the network.
        EXPECT_EQ(view().Network().objectCount, 1);
    }
}

// The path in a message is spelt with the system's one separator.
TEST_F(FileCommandsTest, TheGamesFileInAMessageHasOneSeparator) {
    QString text;
    // No path file exists in the game folder here, so Load answers with a message that names it.
    answers.Then(ReadMessage(nullptr, &text));
    Trigger(kCmdLoad);
    const QString file = QDir::toNativeSeparators(QString::fromStdString(game.File("data/maps/paths.ipl")));
    EXPECT_TRUE(text.contains(file)) << text.toStdString();
    // Looks for the separator the system does not use, anywhere in the message: a backslash where
    // paths are joined with a slash, and a slash where they are joined with a backslash.
    EXPECT_FALSE(text.contains(kSeparator == '/' ? '\\' : '/')) << text.toStdString();
}

TEST_F(FileCommandsTest, NewEmptiesTheNetworkAndTheLists) {
    WriteWhole(GameFile(), IplBytes({T::Car, T::Ped}));
    Trigger(kCmdLoad);
    // Object 2 and its node 1 are selected before New, so the 0 and -1 checked below are a real
    // reset and not the state the shell started in.
    view().Document().SetSelection({2, 1});
    Trigger(kCmdNew);
    EXPECT_EQ(view().Network().objectCount, 0);
    // Checks the slot itself besides the count: an object left behind a count of 0 could come back
    // when the slot is next used.
    EXPECT_EQ(view().Network().objects[1].nodes[0].kind, 0);
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(view().CurrentSelection().selectedObject, 0);
    EXPECT_EQ(view().CurrentSelection().selectedNode, -1);
    // New empties the network only; the game folder stays set, so a later Load or Save still knows
    // where to go.
    EXPECT_EQ(workspace().gameFolder, game.Path());
}

TEST_F(FileCommandsTest, ExportedFileLoadsBackTheSameObjects) {
    SetNetwork(*MakeNetwork({T::Car, T::None, T::Boat, T::Ped}));
    answers.Then(ChooseFile(QString::fromStdString(GameFile())));
    // Export does not make folders, so this one has to be there before the command runs. The file
    // is not there yet, which is why no replace question is answered.
    fs::create_directories(game.File("data/maps"));
    Trigger(kCmdExport);
    Trigger(kCmdLoad);
    EXPECT_EQ(view().Network().objectCount, 3);
    // The None slot is not written, so the objects behind it move up by one: the Boat goes from 3
    // to 2 and the Ped from 4 to 3.
    EXPECT_EQ(Rows(), (std::vector<std::pair<int, T>>{{1, T::Car}, {2, T::Boat}, {3, T::Ped}}));
}

// The number set in Options bounds the generations; the run's first stays.
TEST_F(FileCommandsTest, TheBoundFromOptionsDropsTheOldestButTheFirst) {
    SetBackupGenerationsSetting(2);
    WriteWhole(GameFile(), IplBytes({T::Boat}));
    Trigger(kCmdLoad);
    // Four saves, each with another wideness, so the file set aside differs every time: first the
    // loaded Boat, then the files with 1, 2 and 3.
    for (int i = 0; i < 4; ++i) {
        view().Document().SetColumn(1, kFieldWideness, static_cast<float>(i + 1));
        // Called directly and not through the menu because the result matters: a save that was
        // refused would leave too few generations and blur the count.
        EXPECT_TRUE(frame->fileCommands().OnSave());
    }
    // Put back before the ASSERT below, which can leave the test early and would otherwise leave
    // the bound at 2.
    SetBackupGenerationsSetting(kDefaultBackupGenerations);
    const QStringList generations = BackupGenerations(QString::fromStdString(GameFile()));
    // Four copies were made; two are kept under the bound and the run's first besides, which makes
    // three. The first in the list is the file as it was before any save.
    ASSERT_EQ(generations.size(), 3) << generations.join(", ").toStdString();
    EXPECT_SAME_BYTES(IplBytes({T::Boat}), ReadWhole(GameFile() + ".backups/" + generations[0].toStdString()));
}

// Export over the game's own file, by any spelling, keeps its backups first.
TEST_F(FileCommandsTest, ExportOverTheGamesFileKeepsItsBackups) {
    const std::string old = IplBytes({T::Ped, T::Boat});
    WriteWhole(game.File("Data/Maps/PATHS.IPL"), old);
    SetNetwork(*MakeNetwork({T::Car}));
    // Names the same file by a detour through "..", so a plain comparison of the two strings would
    // take it for another file and keep no backups.
    const std::string typed = game.File("Data/Maps/../Maps/PATHS.IPL");
    answers.Then(ChooseFile(QString::fromStdString(typed))).Then(AnswerQuestion(QMessageBox::Yes));
    Trigger(kCmdExport);
    const QString gameFile = QString::fromStdString(game.File("Data/Maps/PATHS.IPL"));
    EXPECT_SAME_BYTES(WritePathFile(view().Network(), nullptr), ReadWhole(gameFile.toStdString()));
    EXPECT_SAME_BYTES(old, ReadWhole(gameFile.toStdString() + ".bak"));
    ASSERT_EQ(BackupGenerations(gameFile).size(), 1);
}

// The status bar says what Export wrote, in place of what the Save before it said.
TEST_F(FileCommandsTest, ExportSaysWhatItWrote) {
    WriteWhole(GameFile(), IplBytes({T::Ped}));
    SetNetwork(*MakeNetwork({T::Car}));
    Trigger(kCmdSave);
    const QString gameFile = QDir::toNativeSeparators(QString::fromStdString(GameFile()));
    // Pins the Save's text before the Export, so the next check shows that it was replaced and not
    // that the pane was empty.
    ASSERT_EQ(frame->messagePane()->text(), "Written to " + gameFile + "; the old file kept as " + gameFile + ".bak.");

    const std::string other = tools.File("other.ipl");
    answers.Then(ChooseFile(QString::fromStdString(other)));
    Trigger(kCmdExport);
    // No backup is mentioned, as this target is not the game's file. The next Export goes to the
    // game's file and has to name the .bak copy.
    EXPECT_EQ(frame->messagePane()->text(), "Exported to " + QDir::toNativeSeparators(QString::fromStdString(other)) + ".");
    answers.Then(ChooseFile(QString::fromStdString(GameFile()))).Then(AnswerQuestion(QMessageBox::Yes));
    Trigger(kCmdExport);
    EXPECT_EQ(frame->messagePane()->text(), "Exported to " + gameFile + "; the old file kept as " + gameFile + ".bak.");
}

// Every import is remembered, newest first, and offered again in File > Recent Imports.
TEST_F(FileCommandsTest, RecentImportsOfferTheFilesAgain) {
    // Emptied before and after: entries already there would shift the order and the menu, and
    // entries left behind would name files in a folder that is gone.
    ClearRecentImports();
    const std::string a = tools.File("a.ipl"), b = tools.File("b.ipl");
    WriteWhole(a, IplBytes({T::Car}));
    WriteWhole(b, IplBytes({T::Boat, T::Boat}));
    // Kept in Qt's spelling, one entry a file however it was typed.
    const QString qa = QDir::cleanPath(QString::fromStdString(a)), qb = QDir::cleanPath(QString::fromStdString(b));
    // The first file is imported again at the end, typed in the system's spelling. It has to move
    // to the front instead of being listed twice, which gives a, b.
    for (const QString& file : {QString::fromStdString(a), QString::fromStdString(b), QDir::toNativeSeparators(qa)}) {
        answers.Then(ChooseFile(file));
        Trigger(kCmdImport);
    }
    EXPECT_EQ(RecentImports(), (QStringList{qa, qb}));
    // One object from a, two from b and one more from a.
    EXPECT_EQ(view().Network().objectCount, 4);

    auto* recent = frame->menuBar()->findChild<QMenu*>("RecentImports");
    ASSERT_TRUE(recent);
    // The menu is never opened here, so the signal that comes before showing it is sent by hand to
    // have its items filled in.
    emit recent->aboutToShow();
    QStringList texts;
    for (QAction* item : recent->actions()) texts << item->text();
    // The empty text is the separator between the files and the command that clears them.
    EXPECT_EQ(texts, (QStringList{"&1 " + QDir::toNativeSeparators(QString::fromStdString(a)),
                                  "&2 " + QDir::toNativeSeparators(QString::fromStdString(b)), "", "Clear Recent Imports"}));
    // Index 1 is b, whose two boats bring the count from 4 to 6. The import also moves b to the
    // front, which puts a at index 1 for the next step.
    recent->actions()[1]->trigger();
    EXPECT_EQ(view().Network().objectCount, 6);
    EXPECT_EQ(view().Document().UndoName(), "Import");

    // A file gone since says so and changes nothing.
    fs::remove(a);
    QString text;
    answers.Then(ReadMessage(nullptr, &text));
    emit recent->aboutToShow();
    // Makes sure that the item pressed next is the file just removed; the signal above had the
    // menu filled again in its new order.
    ASSERT_EQ(recent->actions()[1]->data().toString(), qa);
    recent->actions()[1]->trigger();
    EXPECT_TRUE(text.contains("could not be imported")) << text.toStdString();
    EXPECT_EQ(view().Network().objectCount, 6);
    ClearRecentImports();
}

// Dropped .ipl files are imported in order, one undo step each; other files are not.
TEST_F(FileCommandsTest, DroppedPathFilesAreImportedOneStepEach) {
    const std::string a = tools.File("a.ipl"), b = tools.File("B.IPL"), other = tools.File("notes.txt");
    WriteWhole(a, IplBytes({T::Car}));
    WriteWhole(b, IplBytes({T::Boat, T::Ped}));
    // Holds a valid object on purpose: if it is left out, that is because of its name and not its
    // contents. The capitals of B.IPL check the opposite, that the suffix is known in either case.
    WriteWhole(other, IplBytes({T::Car}));
    // Plays a drag in the order a window system does: the enter event first, and the drop only if
    // that was accepted. Both events only point to the mime data, so it has to live until the
    // second has been handled.
    const auto drop = [&](const std::vector<std::string>& files) {
        QMimeData data;
        QList<QUrl> urls;
        for (const std::string& f : files) urls << QUrl::fromLocalFile(QString::fromStdString(f));
        data.setUrls(urls);
        const QPoint at = frame->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(frame.get(), &enter);
        const bool accepted = enter.isAccepted();
        if (accepted) {
            QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(frame.get(), &dropped);
        }
        return accepted;
    };
    EXPECT_FALSE(drop({other})) << "nothing to import";
    EXPECT_TRUE(drop({a, other, b}));
    // One object from a and two from b; a 4 would mean that notes.txt was read too.
    EXPECT_EQ(view().Network().objectCount, 3);
    EXPECT_EQ(Rows(), (std::vector<std::pair<int, T>>{{1, T::Car}, {2, T::Boat}, {3, T::Ped}}));
    EXPECT_EQ(view().Document().UndoName(), "Import");
    workspace().Undo();
    EXPECT_EQ(view().Network().objectCount, 1) << "the second file was a step of its own";
    workspace().Undo();
    EXPECT_EQ(view().Network().objectCount, 0);
}

}  // namespace
}  // namespace vantrel::test
