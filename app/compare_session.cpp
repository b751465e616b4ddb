/*
 * Carries a comparison from the chosen file to the screen and ends it again. A file that reads
 * well becomes a network for the comparer, whose compared signal brings each result to Show, and
 * from there to the map and the dock. Hide takes the comparison away from the comparer, the map
 * and the dock alike.
 */
#include "app/compare_session.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>

#include "app/differences_panel.h"
#include "app/editor_workspace.h"
#include "app/file_commands.h"
#include "app/file_dialogs.h"
#include "app/file_paths.h"
#include "app/messages.h"
#include "model/ipl_file.h"
#include "view/navigation.h"
#include "view/path_view.h"

namespace vantrel {

CompareSession::CompareSession(QMainWindow& window, EditorWorkspace& workspace, PathView& view)
    : QObject(&view), window_(window), workspace_(workspace), view_(view), comparer_(workspace.Document()) {
    panel_ = new DifferencesPanel(&window);
    window.addDockWidget(Qt::BottomDockWidgetArea, panel_);
    panel_->hide();
    connect(&comparer_, &DiffComparer::compared, this, &CompareSession::Show);
    connect(&comparer_, &DiffComparer::outdated, panel_, &DifferencesPanel::MarkOutdated);
    connect(panel_, &DifferencesPanel::rowActivated, this, &CompareSession::GoTo);
    connect(panel_, &DifferencesPanel::closed, this, &CompareSession::Hide);
    // The filter sees the view's key presses before the view does, so Esc can end the comparison
    // first.
    view.installEventFilter(this);
}

void CompareSession::AddFileItem(QMenu& file) {
    QAction* item = file.addAction("Compare With File...", this, &CompareSession::OnCompareWithFile);
    item->setObjectName("compareWithFile");
}

void CompareSession::AddViewItem(QMenu& view) {
    hideItem_ = view.addAction("Hide Differences", this, &CompareSession::Hide);
    hideItem_->setObjectName("hideDifferences");
    hideItem_->setEnabled(false);
}

void CompareSession::OnCompareWithFile() {
    QFileDialog dialog(&window_, "Compare With File");
    dialog.setObjectName("CompareDialog");
    PrepareFileDialog(dialog, GameFilesFolder(workspace_.gameFolder, workspace_.programFolder));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(PathFileFilters());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    CompareWithFile(ToStdPath(dialog.selectedFiles().constFirst()));
}

bool CompareSession::CompareWithFile(const std::string& path) {
    auto file = std::make_shared<PathNetwork>();
    ReadOutcome outcome;
    std::string error;
    // A failed read returns before anything is handed over, so a comparison already on screen goes
    // on unchanged.
    if (!ReadPathFile(path, *file, ReadRules::Load, nullptr, outcome, error)) {
        ShowProblem(&window_, "The file could not be compared.\n\n" + QString::fromStdString(error));
        return false;
    }
    CompareWithNetwork(std::move(file), QFileInfo(FromStdPath(path)).fileName());
    return true;
}

// The name is stored first because CompareWith may answer within the call: for an open network of
// up to 100 objects it emits compared at once, and Show reads fileName_.
void CompareSession::CompareWithNetwork(std::shared_ptr<const PathNetwork> network, const QString& name) {
    fileName_ = name;
    panel_->show();
    panel_->raise();
    if (hideItem_) hideItem_->setEnabled(true);
    comparer_.CompareWith(std::move(network));
}

void CompareSession::Hide() {
    // Stopped first, so that a comparison still running in the background is dropped when it
    // arrives and cannot fill the map and the dock again.
    comparer_.CompareWith(nullptr);
    view_.ShowDifferences(nullptr);
    panel_->ShowComparison(nullptr, QString());
    panel_->hide();
    if (hideItem_) hideItem_->setEnabled(false);
}

void CompareSession::Show(const SharedComparison& comparison) {
    view_.ShowDifferences(comparison->overlay);
    panel_->ShowComparison(comparison, fileName_);
}

void CompareSession::GoTo(const DiffRow& row) {
    // Open objects are numbered from 1, with 0 for none. A row whose object the view cannot go to
    // falls through to the stored place as well.
    if (row.openObject > 0 && view_.GoToObject(row.openObject, row.openNode)) return;
    // Only the file holds it: the camera goes to where it was, at the same height.
    view_.camera.panX = -row.x;
    // The pan is the negated place: a row at x 100, y -40 gives panX -100 and panY 40.
    view_.camera.panY = -row.y;
    view_.update();
}

bool CompareSession::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && Comparing()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            Hide();
            // The key stops here, so this Esc does nothing else in the view; with no comparison it
            // passes through.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace vantrel
