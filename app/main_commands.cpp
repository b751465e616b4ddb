// The main window's commands that are no editor command: the file
// commands, the dialogs, undo and redo, Find Route and finding one's way.
// The editor's commands run by name in the workspace (command_actions).
#include "app/main_window.h"

#include <QMessageBox>
#include <QStatusBar>

#include "app/command_actions.h"
#include "app/command_ids.h"
#include "app/goto_dialog.h"
#include "app/options_dialog.h"
#include "app/shortcuts_dialog.h"
#include "app/vantrel_application.h"
#include "app/window_places.h"
#include "view/navigation.h"

namespace vantrel {

void MainWindow::RunCommand(int command) {
    // The editor's commands, which their actions run by name too.
    if (const std::string_view name = EditorCommandOf(command); !name.empty()) {
        workspace_->Run(name);
        return;
    }
    if (RunEditorCommand(command)) return;
    if (RunWindowCommand(command)) return;
    if (command == kCmdAppAbout) VantrelApplication::OnAppAbout(this);
    // Anything else (the editing accelerators) has no handler and does nothing.
}

bool MainWindow::RunEditorCommand(int command) {
    switch (command) {
        case kCmdLoad: fileCommands_->OnLoad(); return true;
        case kCmdImport: fileCommands_->OnImport(); return true;
        case kCmdExport: fileCommands_->OnExport(); return true;
        case kCmdSaveAndRun: fileCommands_->OnSaveAndRun(); return true;
        case kCmdSave: fileCommands_->OnSave(); return true;
        case kCmdNew: fileCommands_->OnNew(); return true;
        case kCmdOptions: OnOptions(); return true;
        case kCmdShortcuts: OnShortcuts(); return true;
        case kCmdNodeEditor: OnNodeEditor(); return true;
        case kCmdEditUndo: workspace_->Undo(); return true;
        case kCmdEditRedo: workspace_->Redo(); return true;
        case kCmdFindRoute:
            view_->Route().On() ? view_->EndRouteTool() : view_->StartRouteTool();
            return true;
        case kCmdFitNetwork: OnFitNetwork(); return true;
        case kCmdFrameSelection: OnFrameSelection(); return true;
        case kCmdGoToObject: OnGoToObject(); return true;
        default: return false;
    }
}

bool MainWindow::RunWindowCommand(int command) {
    if (command == kCmdAppExit) {
        close();
        return true;
    }
    return false;  // the toolbar toggle is handled by its own action
}

void MainWindow::OnOptions() {
    OptionsDialog dialog(workspace_->gameFolder, workspace_->programFolder, this);
    if (dialog.exec() == QDialog::Accepted) {
        checker_->SetOptions(check::CheckOptions{OptionsDialog::StoredJointHeightBound()});
        ViewLooks looks = view_->Looks();
        looks.laneWidth = OptionsDialog::StoredLaneWidth();
        view_->SetLooks(looks);
    }
}

void MainWindow::OnShortcuts() {
    PlaceBesideOwner(*ShortcutsDialog::Open(this), *this);
}

void MainWindow::OnNodeEditor() { workspace_->ShowNodeEditor(this); }

void MainWindow::OnFitNetwork() {
    if (!view_->FitNetwork()) statusBar()->showMessage("Nothing to fit: no object is shown.");
}

void MainWindow::OnFrameSelection() {
    if (!view_->FrameSelection()) statusBar()->showMessage("Nothing to frame: select an object first.");
}

void MainWindow::OnGoToObject() {
    GoToDialog dialog(this);
    if (dialog.exec() != QDialog::Accepted) return;
    const GoToRequest request =
        ReadGoToRequest(dialog.ObjectText().toStdString(), dialog.NodeText().toStdString(), view_->Network());
    if (!request.problem.empty()) {
        QMessageBox::information(this, QCoreApplication::applicationName(), QString::fromStdString(request.problem));
        return;
    }
    view_->GoToObject(request.object, request.node);
}

}  // namespace vantrel
