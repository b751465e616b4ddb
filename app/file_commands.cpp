#include "app/file_commands.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include <memory>

#include "app/editor_workspace.h"
#include "app/game_launcher.h"
#include "app/progress_dialog.h"
#include "app/messages.h"
#include "app/path_case.h"
#include "app/progress_adapters.h"
#include "app/recovery_offer.h"
#include "app/startup.h"
#include "model/check/network_check.h"
#include "model/ipl_reader.h"
#include "model/ipl_writer.h"
#include "model/recovery.h"

namespace vantrel {

namespace {

QString FromStd(const std::string& text) { return QString::fromStdString(text); }

// How many errors the question before Save and Run lists.
constexpr int kListedErrors = 5;

// Our own file dialogs, so that they look and behave the same everywhere.
void UseOwnDialog(QFileDialog& dialog) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
}

}  // namespace

std::string FileCommands::GamePathFile() const {
    return ResolvePathIgnoringCase(workspace_.gameFolder, kGamePathFile);
}

ProgressDialog* FileCommands::progressDialog() const {
    return progress_;
}

ProgressDialog* FileCommands::OpenProgress(const QString& title) {
    // The hidden dialog of the previous operation is not shown again.
    delete progress_.data();
    progress_ = ProgressDialog::Open(dialogParent_.window());
    if (!title.isEmpty()) progress_->SetTitle(title);
    return progress_;
}

void FileCommands::SetFile(const std::string& file) {
    file_ = file;
    if (fileChanged) fileChanged(file_);
}

void FileCommands::OnNew() {
    workspace_.New();
    SetFile({});
}

void FileCommands::ReadIntoNetwork(const std::string& bytes, bool load, const QString& title) {
    PathDocument& document = workspace_.Document();
    ProgressDialog* dialog = OpenProgress(title);
    ReadOutcome outcome;
    {
        CommandScope step(document, load ? "Load" : "Import");
        if (load) document.ClearNetwork();
        ReadProgressToDialog progress(*dialog);
        outcome = document.ReadSection(bytes, load ? ReadRules::Load : ReadRules::Import, &progress);
    }
    // What Load read is what the game's file holds; a truncated read is not.
    if (load && !outcome.truncated) document.MarkSaved();
    DisplaySwitches switches = document.Switches();
    switches.carsVisible = true;
    document.SetSwitches(switches);
    dialog->Close();
    SetCurrentFolder(workspace_.programFolder);
    if (outcome.truncated) TellTruncated();
}

void FileCommands::TellTruncated() {
    ShowProblem(&dialogParent_, QString("The file holds more objects than the network can take (%1 in all). "
                                "The objects that did not fit were left out.")
                            .arg(PathNetwork::kCapacity));
}

void FileCommands::OnLoad() {
    const std::string path = GamePathFile();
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
    UseOwnDialog(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({"GtaVC Path Files (*.ipl)", "All Files (*.*)"});
    dialog.setDefaultSuffix("ipl");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const std::string path = dialog.selectedFiles().constFirst().toStdString();
    if (!SettleInterruptedSave(&dialogParent_, path)) return;

    std::string bytes;
    std::string error;
    if (!ReadFileBytes(path, bytes, error)) {
        SetCurrentFolder(workspace_.programFolder);
        ShowProblem(&dialogParent_, "The file could not be imported.\n\n" + FromStd(error));
        return;
    }
    // Into an empty network the import is all it holds; otherwise it joins what came before.
    const bool empty = workspace_.Document().Network().objectCount == 0;
    ReadIntoNetwork(bytes, false, "Importing...");
    SetFile(empty ? path : file_);
}

bool FileCommands::WriteNetwork(const std::string& path, std::string& error) {
    ProgressDialog* dialog = OpenProgress("Exporting...");
    WriteProgressToDialog progress(*dialog);
    const std::string bytes = WritePathFile(workspace_.Document().Network(), &progress);
    const bool saved = SaveFile(path, bytes, UserDataFolder(), error);
    dialog->Close();
    if (saved) workspace_.Document().MarkSaved();
    return saved;
}

bool FileCommands::ConfirmEmptyWrite(const std::string& path) {
    const PathNetwork& net = workspace_.Document().Network();
    for (int g = 1; g <= net.objectCount && g < PathNetwork::kSlots; ++g) {
        const ObjectType type = net.objects[g].type;
        if (type == ObjectType::Ped || type == ObjectType::Car || type == ObjectType::Boat) return true;
    }
    // Nothing would be written: ask before that replaces a file that holds objects.
    std::string bytes, error;
    if (!ReadFileBytes(path, bytes, error)) return true;
    auto held = std::make_unique<PathNetwork>();
    if (ReadPathSection(bytes, *held, ReadRules::Load, nullptr).objectsRead == 0) return true;
    const QString question = QString("The network is empty. Write it over %1 anyway?")
                                 .arg(QDir::toNativeSeparators(FromStd(path)));
    return QMessageBox::question(&dialogParent_, "vantrel", question, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

bool FileCommands::ConfirmErrors() {
    const check::Findings findings = check::CheckNetwork(workspace_.Document().Network());
    QStringList listed;
    int errors = 0;
    for (const check::Finding& f : findings) {
        if (f.severity != check::Severity::Error) continue;
        if (++errors > kListedErrors) continue;
        QString where = f.object == check::kNoObject ? QString("the file") : QString("object %1").arg(f.object);
        if (f.node != check::kNoNode) where += QString(" node %1").arg(f.node);
        listed << where + ": " + FromStd(f.message);
    }
    if (errors == 0) return true;
    QMessageBox box(QMessageBox::Warning, "vantrel",
                    QString("The network has %1 %2 that the game will refuse or misread. Save and Run anyway?")
                        .arg(errors)
                        .arg(errors == 1 ? "error" : "errors"),
                    QMessageBox::Yes | QMessageBox::No, &dialogParent_);
    box.setDefaultButton(QMessageBox::No);
    if (errors > kListedErrors) listed << QString("... and %1 more").arg(errors - kListedErrors);
    box.setInformativeText(listed.join("\n"));
    return box.exec() == QMessageBox::Yes;
}

bool FileCommands::KeepBackup(const std::string& path, std::string& error) {
    std::string bytes;
    if (!QFileInfo::exists(FromStd(path))) return true;  // nothing to keep
    if (!ReadFileBytes(path, bytes, error)) return false;
    return SaveFile(path + ".bak", bytes, UserDataFolder(), error);
}

void FileCommands::OnExport() {
    QFileDialog dialog(&dialogParent_, "Save As");
    dialog.setObjectName("ExportDialog");
    UseOwnDialog(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilters({"IPL path file (*.ipl)", "All Files (*.*)"});
    dialog.setDirectory(FromStd(ResolvePathIgnoringCase(workspace_.gameFolder, "data/maps")));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const std::string path = dialog.selectedFiles().constFirst().toStdString();
    SetCurrentFolder(workspace_.programFolder);
    if (!SettleInterruptedSave(&dialogParent_, path)) return;
    if (!ConfirmEmptyWrite(path)) return;

    std::string error;
    if (!WriteNetwork(path, error)) {
        ShowProblem(&dialogParent_, "The network could not be exported; the file was left as it was.\n\n" +
                                FromStd(error));
        return;
    }
    SetFile(path);
}

void FileCommands::OnSaveAndRun() {
    const std::string path = GamePathFile();
    // The old file is what goes to paths.ipl.bak: settle a torn one first.
    if (!SettleInterruptedSave(&dialogParent_, path) || !SettleInterruptedSave(&dialogParent_, path + ".bak")) return;
    if (!ConfirmEmptyWrite(path)) return;
    if (!ConfirmErrors()) return;
    std::string error;
    const bool hadFile = QFileInfo::exists(FromStd(path));
    // The game's own file is kept beside it before it is replaced.
    if (!KeepBackup(path, error)) {
        SetCurrentFolder(workspace_.programFolder);
        ShowProblem(&dialogParent_, "The game's path file could not be copied to paths.ipl.bak, so nothing was "
                                    "written and the game was not started.\n\n" +
                                        FromStd(error));
        return;
    }
    if (!WriteNetwork(path, error)) {
        SetCurrentFolder(workspace_.programFolder);
        ShowProblem(&dialogParent_, "The game's path file could not be written, so it was left as it was and the "
                            "game was not started.\n\n" +
                                FromStd(error));
        return;
    }
    SetFile(path);
    const QString native = QDir::toNativeSeparators(FromStd(path));
    const QString written = hadFile ? QString("Written to %1; the old file kept as %2.").arg(native, native + ".bak")
                                    : QString("Written to %1; there was no old file to keep.").arg(native);
    QPointer<QWidget> parent(&dialogParent_);
    const bool started = StartGame(workspace_.gameFolder, error, [parent, written](const std::string& output) {
        if (!parent) return;
        ShowProblem(parent, written + "\n\nThe game did not start: it ended at once, saying:\n\n" + FromStd(output));
    });
    SetCurrentFolder(workspace_.programFolder);
    if (!started) {
        ShowProblem(&dialogParent_, written + "\n\nThe game could not be started.\n\n" + FromStd(error));
        return;
    }
    if (noted) noted(written + " The game was started.");
}

}  // namespace vantrel
