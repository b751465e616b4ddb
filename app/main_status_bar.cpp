// The main window's status bar: the message pane with its prompts and
// notes, the pointer's place, the Problems and selection panes and the lock
// keys.
#include "app/main_window.h"

#include <QLabel>
#include <QRegularExpression>
#include <QStatusBar>

#include "app/command_ids.h"
#include "app/file_paths.h"
#include "app/lock_keys.h"
#include "app/main_window_texts.h"
#include "view/navigation.h"

namespace vantrel {

using namespace main_window;

namespace {

// The pointer's place without the file's numbers, for a narrow status bar.
QString WithoutFilePlace(const QString& text) {
    static const QRegularExpression filePlace(QStringLiteral(" \\(file [^)]*\\)"));
    return QString(text).remove(filePlace);
}

}  // namespace

void MainWindow::CreateStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName("StatusBar");
    // A permanent pane, so that the bar never hides it for a note and draws
    // the note in its place, clipped to what the other panes leave.
    messagePane_ = new MessagePane(bar);
    messagePane_->setObjectName("MessagePane");
    messagePane_->SetMessage(prompt_);
    // Room for the usual notes whatever the panes beside it hold; more when there is more.
    const int least = messagePane_->fontMetrics().horizontalAdvance(QStringLiteral("File > Load reads ") + kGamePathFile) + 8;
    messagePane_->SetWidths(least, least, false);
    bar->addPermanentWidget(messagePane_, 1);
    auto* problemsPane = new ProblemsPane(checker_->Findings(), bar);
    checker_->AddObserver(problemsPane);
    problemsPane_ = problemsPane;
    bar->addPermanentWidget(problemsPane_);
    selectionPanes_ = new SelectionPanes(workspace_->Document(), *bar);
    for (auto [id, text] : {std::pair{kIndicatorCaps, "CAP"}, std::pair{kIndicatorNum, "NUM"},
                            std::pair{kIndicatorScroll, "SCRL"}}) {
        auto* pane = new QLabel(bar);
        pane->setObjectName(text);
        pane->setAccessibleName(text);
        pane->setAlignment(Qt::AlignCenter);
        pane->setFrameShape(QFrame::Panel);
        pane->setFrameShadow(QFrame::Sunken);
        pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(QStringLiteral("SCRL")) + 10);
        bar->addPermanentWidget(pane);
        indicators_[id] = pane;
    }
    // Notes from the view, such as a refused object in a full network.
    connect(view_, &PathView::statusMessage, bar, [bar](const QString& text) { bar->showMessage(text); });
    connect(workspace_.get(), &EditorWorkspace::statusMessage, bar,
            [bar](const QString& text) { bar->showMessage(text); });
    // A note stands in the message pane until a prompt replaces it or it is cleared.
    connect(bar, &QStatusBar::messageChanged, this,
            [this](const QString& note) { messagePane_->SetMessage(note.isEmpty() ? prompt_ : note); });
    UpdateIndicators();
}

void MainWindow::CreatePointerPane() {
    QStatusBar* bar = statusBar();
    pointerPane_ = new MessagePane(bar);
    pointerPane_->setObjectName("PointerPane");
    pointerPane_->setFrameShape(QFrame::Panel);
    pointerPane_->setFrameShadow(QFrame::Sunken);
    // Wide enough for any place on the ground when there is room, so that a
    // new text seldom changes the layout; where there is not, the file's
    // numbers give way to the message pane.
    const QString widest = QString::fromStdString(PointerStatusText({-2000.0f, -2000.0f, 0}, -3900.0f));
    const int full = pointerPane_->fontMetrics().horizontalAdvance(widest) + 10;
    const int compact = pointerPane_->fontMetrics().horizontalAdvance(WithoutFilePlace(widest)) + 10;
    pointerPane_->SetWidths(compact, full, true);
    const auto show = [this](const QString& text) { pointerPane_->SetMessage(text, WithoutFilePlace(text)); };
    show(view_->PointerStatus());
    bar->insertPermanentWidget(1, pointerPane_);  // after the message pane, left of the lock keys
    connect(view_, &PathView::pointerStatusChanged, pointerPane_, show);
}

void MainWindow::UpdateIndicators() {
    const LockKeyStates s = QueryLockKeys();
    indicators_[kIndicatorCaps]->setText(s.capsLock ? "CAP" : QString());
    indicators_[kIndicatorNum]->setText(s.numLock ? "NUM" : QString());
    indicators_[kIndicatorScroll]->setText(s.scrollLock ? "SCRL" : QString());
}

void MainWindow::ShowPrompt(const QString& prompt) {
    if (!prompt.isEmpty()) prompt_ = prompt;
    else prompt_ = openMenus_ > 0 ? QString() : QStringLiteral("Ready");
    statusBar()->clearMessage();  // a prompt replaces a note, as the message did
    messagePane_->SetMessage(prompt_);
}

}  // namespace vantrel
