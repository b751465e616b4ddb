/*
 * Runs the merge command from the menu item to the finished result. OnMergeMod asks for two paths,
 * and MergeFiles reads both files, lets the user settle the conflicts in the dialog and passes the
 * choices to MergeMod. After a merge that changed something, the earlier network goes to the
 * compare session for display. Until the dialog is accepted, the document is only read.
 */
#include "app/merge_session.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>

#include <memory>

#include "app/compare_session.h"
#include "app/editor_workspace.h"
#include "app/file_commands.h"
#include "app/file_dialogs.h"
#include "app/file_paths.h"
#include "app/merge_mod.h"
#include "app/merge_mod_dialog.h"
#include "app/messages.h"
#include "model/ipl_file.h"

namespace vantrel {

// The parent is `compare`, so Qt deletes the session together with it and the reference compare_
// stays valid for the session's life.
MergeSession::MergeSession(QMainWindow& window, EditorWorkspace& workspace, CompareSession& compare)
    : QObject(&compare), window_(window), workspace_(workspace), compare_(compare) {}

std::optional<std::string> MergeSession::AskFile(const char* name, const QString& title) {
    QFileDialog dialog(&window_, title);
    dialog.setObjectName(name);
    PrepareFileDialog(dialog, GameFilesFolder(workspace_.gameFolder, workspace_.programFolder));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(PathFileFilters());
    // Cancelling and an empty selection both give nullopt, which ends the command without a
    // message.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return ToStdPath(dialog.selectedFiles().constFirst());
}

void MergeSession::OnMergeMod() {
    const std::optional<std::string> base = AskFile("MergeBaseDialog", "Merge Mod: BASE, the file both mods were made from");
    if (!base) return;
    const std::optional<std::string> theirs = AskFile("MergeTheirsDialog", "Merge Mod: THEIRS, the mod to merge in");
    if (!theirs) return;
    MergeFiles(*base, *theirs);
}

bool MergeSession::MergeFiles(const std::string& basePath, const std::string& theirsPath) {
    // Both networks must live until the end of the function: the dialog keeps references to them,
    // and MergeMod reads them again after it closes.
    auto base = std::make_unique<PathNetwork>();
    auto theirs = std::make_unique<PathNetwork>();
    for (const auto& [path, network] : {std::pair{&basePath, base.get()}, std::pair{&theirsPath, theirs.get()}}) {
        ReadOutcome outcome;
        std::string error;
        // The first file that fails ends the loop, so an unreadable BASE is reported and THEIRS is
        // not tried.
        if (!ReadPathFile(*path, *network, ReadRules::Load, nullptr, outcome, error)) {
            ShowProblem(&window_, "The mod could not be merged.\n\n" + QString::fromStdString(error));
            return false;
        }
    }
    const QString baseName = QFileInfo(FromStdPath(basePath)).fileName();
    const QString theirsName = QFileInfo(FromStdPath(theirsPath)).fileName();
    PathDocument& document = workspace_.Document();
    MergeModDialog dialog(*base, document.Network(), *theirs, baseName, theirsName, &window_);
    if (dialog.exec() != QDialog::Accepted) return false;
    // Only the choices are taken from the dialog; MergeMod merges again from the same three
    // networks.
    const MergeModOutcome outcome = MergeMod(document, *base, *theirs, dialog.Choices());
    workspace_.Note(outcome.note);
    // `oursBefore` is set only when the merge was applied, hence the test.
    if (outcome.applied) compare_.CompareWithNetwork(outcome.oursBefore, "OURS before the merge");
    return outcome.applied;
}

void AddMergeModItem(QMenu& file, QMainWindow& window, EditorWorkspace& workspace, CompareSession& compare) {
    // Not leaked: the session's constructor makes it a child of `compare`.
    auto* session = new MergeSession(window, workspace, compare);
    QAction* item = file.addAction("Merge Mod...", session, &MergeSession::OnMergeMod);
    item->setObjectName("mergeMod");
}

}  // namespace vantrel
