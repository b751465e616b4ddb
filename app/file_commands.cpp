/*
 * Moves the path network between the document and files, with the questions and backups that go
 * with it. Reading takes the whole file into memory before ReadIntoNetwork parses it, so an
 * unreadable file leaves the network alone. Writing settles an interrupted save, asks its
 * questions, keeps backups where the game's file is at stake and only then calls WriteNetwork; a
 * refusal or failure along the way ends the command before the file is replaced. SetFile comes
 * after a successful read or write and records which file the network stands for.
 */
#include "app/file_commands.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include <memory>

#include "app/editor_workspace.h"
#include "edit/editor_commands.h"
#include "app/file_paths.h"
#include "app/file_dialogs.h"
#include "app/folder_rules.h"
#include "app/game_launcher.h"
#include "app/progress_dialog.h"
#include "app/messages.h"
#include "app/path_case.h"
#include "app/progress_adapters.h"
#include "app/recovery_offer.h"
#include "app/recent_imports.h"
#include "app/startup.h"
#include "app/system_paths.h"
#include "app/unsaved_changes.h"
#include "model/check/network_check.h"
#include "model/ipl_reader.h"
#include "model/ipl_writer.h"
#include "model/recovery.h"

namespace vantrel {

namespace {

QString FromStd(const std::string& text) { return QString::fromStdString(text); }

// How many errors the question before Save and Run lists.
constexpr int kListedErrors = 5;

// A path as the system spells it, with one separator throughout, for the
// calls below and the messages they give (C:\Games\Game\data\maps\paths.ipl).
std::string NativePath(const QString& path) { return ToStdPath(QDir::toNativeSeparators(path)); }

// Why nothing can be read from or written to the game folder, or empty when it
// is there (or none is set, and the program folder serves).
QString MissingGameFolder(const std::string& folder) {
    if (folder.empty() || QFileInfo(FromStdPath(folder)).isDir()) return {};
    return QString("The game folder %1, which config.cfg names, does not exist. File > Options points the "
                   "editor at the game's gta-vc.exe.")
        .arg(QDir::toNativeSeparators(FromStdPath(folder)));
}

// Whether `a` and `b` name the same existing file, by whatever way; Windows'
// canonical path keeps the letter case as typed, and its names ignore case.
bool SameFile(const std::string& a, const std::string& b) {
    // A missing file has an empty canonical path. Without the isEmpty test, two files that do not
    // exist would compare equal and pass as the same one.
    const QString ca = QFileInfo(FromStdPath(a)).canonicalFilePath();
    return !ca.isEmpty() && ca.compare(QFileInfo(FromStdPath(b)).canonicalFilePath(),
                                      kFileNamesIgnoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
}

}  // namespace

QStringList PathFileFilters() { return {"GtaVC Path Files (*.ipl)", "All Files (*.*)"}; }

std::string FileCommands::GamePathFile() const {
    return NativePath(FromStdPath(ResolvePathIgnoringCase(workspace_.gameFolder, kGamePathFile)));
}

ProgressDialog* FileCommands::progressDialog() const {
    return progress_;
}

ProgressDialog* FileCommands::OpenProgress(const QString& title) {
    // One dialog serves every operation: shown again, it opens as a new one
    // would, without the time a new window takes.
    QWidget* owner = dialogParent_.window();
    // The kept dialog is reused only while its parent is still the top-level window of
    // dialogParent_. Under another window the old one is left to deleteLater and progress_ moves
    // on to a new dialog.
    if (progress_ && progress_->parentWidget() == owner) {
        progress_->Reopen();
    } else {
        if (progress_) progress_->deleteLater();
        progress_ = ProgressDialog::Open(owner);
    }
    // An empty title, as OnLoad gives, keeps the one the dialog opened with.
    if (!title.isEmpty()) progress_->SetTitle(title);
    return progress_;
}

// fileChanged is called even when the name is the same as before, so a second Save to the same
// file is reported too.
void FileCommands::SetFile(const std::string& file) {
    file_ = file;
    if (fileChanged) fileChanged(file_);
}

bool FileCommands::MayReplaceChanges(const QString& then, const QString& name) {
    if (!workspace_.Document().Modified()) return true;
    switch (AskAboutUnsavedChanges(&dialogParent_, "Save writes them over the game's path file, then " + then, name)) {
        // Save counts as leave to go on only if OnSave really wrote the file. A No to one of its
        // own questions, or a failed write, returns false here and the caller keeps the network.
        case UnsavedAnswer::Save: return OnSave();
        case UnsavedAnswer::Discard: return true;
        case UnsavedAnswer::Cancel: break;
    }
    return false;
}

void FileCommands::OnNew() {
    if (!MayReplaceChanges("empties the network.", "NewQuestion")) return;
    workspace_.New();
    SetFile({});
}

void FileCommands::ReadIntoNetwork(const std::string& bytes, bool load, const QString& title) {
    PathDocument& document = workspace_.Document();
    if (readStarting) readStarting();
    ProgressDialog* dialog = OpenProgress(title);
    ReadProgressToDialog progress(*dialog);
    const CommandResult read =
        load ? commands::Load(document, bytes, &progress) : commands::Import(document, bytes, &progress);
    // Closed before the truncation message, so that the message does not come up alongside a
    // finished progress dialog.
    dialog->Close();
    SetCurrentFolder(workspace_.programFolder);
    // A read cut short is still a read: what fitted stays in the network, and the callers go on to
    // set the file as usual.
    if (read.cutShort) TellTruncated();
}

void FileCommands::TellTruncated() {
    ShowProblem(&dialogParent_, QString("The file holds more objects than the network can take (%1 in all). "
                                "The objects that did not fit were left out.")
                            .arg(PathNetwork::kCapacity));
}

void FileCommands::OnLoad() {
    // Checked ahead of the unsaved changes question, so the user is not asked to give up or save
    // changes for a load that cannot happen.
    if (const QString missing = MissingGameFolder(workspace_.gameFolder); !missing.isEmpty()) {
        ShowProblem(&dialogParent_, "The game's path file could not be read, so the network was left as it "
                                    "was.\n\n" + missing);
        return;
    }
    // This has to come before the file is read. Save writes to the same file that is loaded here,
    // so bytes taken earlier would bring back the content from before that save.
    if (!MayReplaceChanges("reads it back.", "LoadQuestion")) return;
    const std::string path = GamePathFile();
    // An interrupted save is settled before the read, so the bytes below come from the file as it
    // stands afterwards.
    if (!SettleInterruptedSave(&dialogParent_, path)) return;
    std::string bytes;
    std::string error;
    if (!ReadFileBytes(path, bytes, error)) {
        SetCurrentFolder(workspace_.programFolder);
        ShowProblem(&dialogParent_, "The game's path file could not be read, so the network was left as it was.\n\n" +
                                FromStd(error));
        return;
    }
    ReadIntoNetwork(bytes, true, QString());
    SetFile(path);
}

void FileCommands::OnImport() {
    QFileDialog dialog(&dialogParent_, "Open");
    dialog.setObjectName("ImportDialog");
    PrepareFileDialog(dialog, GameFilesFolder(workspace_.gameFolder, workspace_.programFolder));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(PathFileFilters());
    dialog.setDefaultSuffix("ipl");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    ImportFile(ToStdPath(dialog.selectedFiles().constFirst()));
}

// No question about unsaved changes is needed here, because an import adds to the network instead
// of replacing it.
bool FileCommands::ImportFile(const std::string& path) {
    std::string bytes;
    std::string error;
    if (!ReadFileBytes(path, bytes, error)) {
        SetCurrentFolder(workspace_.programFolder);
        ShowProblem(&dialogParent_, "The file could not be imported.\n\n" + FromStd(error));
        return false;
    }
    // Into an empty network the import is all it holds; otherwise it joins what came before.
    const bool empty = workspace_.Document().Network().objectCount == 0;
    ReadIntoNetwork(bytes, false, "Importing...");
    // The emptiness test above must run before the read, which adds objects. Importing a.ipl into
    // an empty network makes File() a.ipl; importing b.ipl after that leaves it at a.ipl.
    SetFile(empty ? path : file_);
    // Settings hold text: a name that is no UTF-8 could not be opened from there again.
    const QString shown = FromStdPath(path);
    // Stored as an absolute path, since a relative one would point elsewhere once the current
    // folder changes.
    if (ToStdPath(shown) == path) AddRecentImport(QFileInfo(shown).absoluteFilePath());
    return true;
}

bool FileCommands::WriteNetwork(const std::string& path, std::string& error) {
    ProgressDialog* dialog = OpenProgress("Exporting...");
    WriteProgressToDialog progress(*dialog);
    // The file's whole content is built in memory first, and SaveFile gets it in one piece.
    const std::string bytes = WritePathFile(workspace_.Document().Network(), &progress);
    const bool saved = SaveFile(path, bytes, UserDataFolder(), error);
    dialog->Close();
    // Marked as saved only on success, so after a failed write the changes still count as unsaved
    // and New or Load will ask about them. An export marks the document in the same way.
    if (saved) workspace_.Document().MarkSaved();
    return saved;
}

bool FileCommands::ConfirmEmptyWrite(const std::string& path) {
    const PathNetwork& net = workspace_.Document().Network();
    // Objects are numbered from 1, so a count of 3 looks at slots 1, 2 and 3; the second bound
    // keeps the index inside the array. Only the three types tested below count as content: a
    // network holding nothing but objects of other types is treated as empty.
    for (int g = 1; g <= net.objectCount && g < PathNetwork::kSlots; ++g) {
        const ObjectType type = net.objects[g].type;
        if (type == ObjectType::Ped || type == ObjectType::Car || type == ObjectType::Boat) return true;
    }
    // Nothing would be written: ask before that replaces a file that holds objects.
    std::string bytes, error;
    // A file that is missing or cannot be read raises no question here; the steps that follow deal
    // with it.
    if (!ReadFileBytes(path, bytes, error)) return true;
    auto held = std::make_unique<PathNetwork>();
    // The old file is parsed into a scratch network, so the document is not touched. If it holds
    // no objects either, nothing is lost and no question is asked.
    if (ReadPathSection(bytes, *held, ReadRules::Load, nullptr).objectsRead == 0) return true;
    const QString question = QString("The network is empty. Write it over %1 anyway?")
                                 .arg(QDir::toNativeSeparators(FromStdPath(path)));
    return QMessageBox::question(&dialogParent_, "vantrel", question, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

// Findings below Error severity neither block the write nor show up in the question.
bool FileCommands::ConfirmErrors(const QString& going) {
    const check::Findings findings = check::CheckNetwork(workspace_.Document().Network());
    QStringList listed;
    int errors = 0;
    for (const check::Finding& f : findings) {
        if (f.severity != check::Severity::Error) continue;
        // Counting goes on past the listing limit, because the total is needed below: 7 errors
        // give five listed lines and then "... and 2 more".
        if (++errors > kListedErrors) continue;
        QString where = f.object == check::kNoObject ? QString("the file") : QString("object %1").arg(f.object);
        if (f.node != check::kNoNode) where += QString(" node %1").arg(f.node);
        listed << where + ": " + FromStd(f.message);
    }
    if (errors == 0) return true;
    QMessageBox box(QMessageBox::Warning, "vantrel",
                    QString("The network has %1 %2 that the game will refuse or misread. %3 anyway?")
                        .arg(errors)
                        .arg(errors == 1 ? "error" : "errors")
                        .arg(going),
                    QMessageBox::Yes | QMessageBox::No, &dialogParent_);
    // No is the default button, so pressing Enter by habit does not write a network with errors.
    box.setDefaultButton(QMessageBox::No);
    if (errors > kListedErrors) listed << QString("... and %1 more").arg(errors - kListedErrors);
    box.setInformativeText(listed.join("\n"));
    return box.exec() == QMessageBox::Yes;
}

// Callers must stop when this returns false; going on would replace the file with no copy of it
// kept. The reason has been shown by then, so they need no message of their own.
bool FileCommands::KeepBackups(const std::string& path, const QString& notStarted) {
    QString error;
    if (backups_.Keep(FromStdPath(path), BackupGenerationsSetting(), QDateTime::currentDateTime(), error)) return true;
    SetCurrentFolder(workspace_.programFolder);
    ShowProblem(&dialogParent_, "The game's path file could not be copied to paths.ipl.bak and its backups "
                                "folder, so nothing was written" +
                                    notStarted + ".\n\n" + error);
    return false;
}

void FileCommands::OnExport() {
    QFileDialog dialog(&dialogParent_, "Save As");
    dialog.setObjectName("ExportDialog");
    PrepareFileDialog(dialog, GameFilesFolder(workspace_.gameFolder, workspace_.programFolder));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Asked below, once the suffix is on the name.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilters(PathFileFilters());
    // A name without a suffix gets ".ipl", so that Import lists what Export wrote.
    dialog.setDefaultSuffix("ipl");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const std::string path = NativePath(dialog.selectedFiles().constFirst());
    // Set ahead of the early returns below, so that a No to one of the questions also leaves the
    // program folder as the current one.
    SetCurrentFolder(workspace_.programFolder);
    // Settled before the existence check and the questions, which should judge the file as it is
    // after that.
    if (!SettleInterruptedSave(&dialogParent_, path)) return;
    // Only a file that is there to lose is asked about; what is not a
    // regular file is refused by the write, with its reason.
    if (QFileInfo(FromStdPath(path)).isFile() &&
        QMessageBox::question(&dialogParent_, "vantrel",
                              QString("%1 exists. Replace it?").arg(QDir::toNativeSeparators(FromStdPath(path))),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    if (!ConfirmEmptyWrite(path)) return;
    // Over the game's own file, the game's file keeps its backups.
    const bool overGameFile = SameFile(path, GamePathFile());
    if (overGameFile && !KeepBackups(path, QString())) return;

    std::string error;
    if (!WriteNetwork(path, error)) {
        ShowProblem(&dialogParent_, "The network could not be exported; the file was left as it was.\n\n" +
                                FromStd(error));
        return;
    }
    // From here on the network stands for the exported file, even if it was loaded from the game's
    // own.
    SetFile(path);
    const QString native = QDir::toNativeSeparators(FromStd(path));
    if (noted) {
        noted(overGameFile ? QString("Exported to %1; the old file kept as %2.").arg(native, native + ".bak")
                           : QString("Exported to %1.").arg(native));
    }
}

// The steps run from the cheapest to give up to the final one: folder, interrupted saves,
// questions, backups, write. The questions come before KeepBackups so that a No does not add a
// backup generation for a write that never happens. Failures are reported here, so callers simply
// return on false.
bool FileCommands::WriteGameFile(const QString& going, const QString& notStarted) {
    if (const QString missing = MissingGameFolder(workspace_.gameFolder); !missing.isEmpty()) {
        ShowProblem(&dialogParent_, "The network was not written" + notStarted + ".\n\n" + missing);
        return false;
    }
    const std::string path = GamePathFile();
    // The old file is what goes to paths.ipl.bak: settle a torn one first.
    if (!SettleInterruptedSave(&dialogParent_, path) || !SettleInterruptedSave(&dialogParent_, path + ".bak"))
        return false;
    if (!ConfirmEmptyWrite(path)) return false;
    // The wording of `going` ends up in the question, so "Save and Run" asks "Save and Run
    // anyway?".
    if (!ConfirmErrors(going)) return false;
    // Noted before the write, since afterwards the file exists in either case and the message
    // could not tell whether an old one was kept.
    const bool hadFile = QFileInfo::exists(FromStdPath(path));
    // The game's own file is kept before it is replaced.
    if (!KeepBackups(path, notStarted)) return false;
    std::string error;
    if (!WriteNetwork(path, error)) {
        SetCurrentFolder(workspace_.programFolder);
        ShowProblem(&dialogParent_, "The game's path file could not be written, so it was left as it was" +
                                        notStarted + ".\n\n" + FromStd(error));
        return false;
    }
    SetFile(path);
    SetCurrentFolder(workspace_.programFolder);
    const QString native = QDir::toNativeSeparators(FromStdPath(path));
    // Set only on success. OnSave and OnSaveAndRun read it right after a true result; otherwise it
    // would still hold the text of an earlier write.
    written_ = hadFile ? QString("Written to %1; the old file kept as %2.").arg(native, native + ".bak")
                       : QString("Written to %1; there was no old file to keep.").arg(native);
    return true;
}

bool FileCommands::OnSave() {
    if (!WriteGameFile("Save", QString())) return false;
    if (noted) noted(written_);
    return true;
}

void FileCommands::OnSaveAndRun() {
    if (!WriteGameFile("Save and Run", " and the game was not started")) return;
    // A copy for the callback, because written_ changes with the next save and the game may end
    // after that.
    const QString written = written_;
    std::string error;
    // The callback can run after this method has returned, so it captures copies and not `this`.
    // The guarded pointer turns null when the parent widget is destroyed, and the callback then
    // does nothing.
    QPointer<QWidget> parent(&dialogParent_);
    // What the game did replaces "started" once it is known.
    const auto ended = [parent, written, noted = noted](bool failed, const std::string& output) {
        if (!parent) return;
        if (!failed) {
            // Its words first: a stand-in or a launcher that says what it did.
            if (noted) noted("The game ended at once, saying: \"" + FromStd(output).simplified() + "\" " + written);
            return;
        }
        if (noted) noted(written + " The game did not start.");
        ShowProblem(parent, written + "\n\nThe game did not start: it ended at once, saying:\n\n" + FromStd(output));
    };
    const bool started = StartGame(workspace_.gameFolder, error, ended);
    // Put back before the outcome is looked at, so it holds for a started game and for a failed
    // start, and before any message box opens.
    SetCurrentFolder(workspace_.programFolder);
    // The network has been written by this point, so a failed start undoes nothing: the messages
    // begin with what the save did and then tell of the game.
    if (!started) {
        if (noted) noted(written + " The game could not be started.");
        ShowProblem(&dialogParent_, written + "\n\nThe game could not be started.\n\n" + FromStd(error));
        return;
    }
    if (noted) noted(written + " The game was started.");
}

}  // namespace vantrel
