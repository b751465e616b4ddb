#include "app/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>
#include <QMessageBox>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QResizeEvent>
#include <QSettings>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "app/command_ids.h"
#include "app/main_window_texts.h"
#include "app/file_paths.h"
#include "app/goto_dialog.h"
#include "app/lock_keys.h"
#include "app/message_pane.h"
#include "app/options_dialog.h"
#include "app/recent_imports.h"
#include "app/remembered_item.h"
#include "app/stored_options.h"
#include "app/view_looks_menu.h"
#include "edit/selection_queries.h"
#include "app/shortcuts_dialog.h"
#include "app/startup.h"
#include "app/status_pane_layout.h"
#include "app/system_paths.h"
#include "app/toolbar_images.h"
#include "app/unsaved_changes.h"
#include "app/vantrel_application.h"
#include "app/window_places.h"
#include "view/gl_probe.h"
#include "view/navigation.h"
#include "view/no_picture_view.h"
#include "view/path_view.h"

namespace vantrel {

using namespace main_window;

namespace {

constexpr char kCloseDetails[] = "Save writes them over the game's path file, then closes.";

// The view's client edge: the platform's sunken frame, 2 pixels wide.
QFrame* SunkenEdgeAround(QWidget* view, QWidget* parent) {
    auto* edge = new QFrame(parent);
    edge->setObjectName("ClientEdge");
    // A plain panel: the styled one is a single flat line in most styles.
    edge->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    edge->setLineWidth(2);
    auto* layout = new QVBoxLayout(edge);
    layout->setContentsMargins(0, 0, 0, 0);  // the frame keeps its own width clear
    layout->setSpacing(0);
    layout->addWidget(view);
    return edge;
}

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent), workspace_(std::make_unique<EditorWorkspace>()) {
    setObjectName("MainWindow");
    move(10, 10);
    resize(800, 800);
    FitFirstFrame(*this);  // where the screen is smaller (or the scale larger) than that
    RefitWhenFramed(*this, [this] { FitFirstFrame(*this); });

    QWidget* viewPlace = nullptr;
    if (ViewContextAvailable()) {
        view_ = new PathView(workspace_->Document(), this);
        viewPlace = view_;
    } else {
        // The view stays out of the window, which would otherwise compose
        // through the OpenGL it lacks; a stand-in takes its place and input.
        detachedView_.reset(new PathView(workspace_->Document()));
        view_ = detachedView_.get();
        viewPlace = new NoPictureView(*view_, "Error Creating RC", this);
    }
    view_->setObjectName("PathView");
    setCentralWidget(SunkenEdgeAround(viewPlace, this));
    // OnSetFocus: keys go to the view whenever the main window is active.
    setFocusProxy(viewPlace);
    workspace_->SetView(view_);
    fileCommands_ = std::make_unique<FileCommands>(*workspace_, *viewPlace);
    fileCommands_->fileChanged = [this](const std::string&) { UpdateTitle(); };
    fileCommands_->readStarting = [this] {
        if (checker_) checker_->PrepareSnapshot();
    };
    fileCommands_->noted = [this](const QString& note) { statusBar()->showMessage(note); };
    workspace_->Document().AddObserver(this);
    UpdateTitle();

    CreateProblemsPanel();
    compare_ = new CompareSession(*this, *workspace_, *view_);
    CreateMenu();
    CreateToolBar();
    CreateStatusBar();
    CreatePointerPane();
    // In rows where the window is narrow, so that every pane shows all its text.
    ArrangeStatusPanes(*statusBar(),
                       {messagePane_, pointerPane_, problemsPane_, selectionPanes_->SetPane(),
                        selectionPanes_->BudgetPane(), indicators_[kIndicatorCaps], indicators_[kIndicatorNum],
                        indicators_[kIndicatorScroll]},
                       messagePane_->fontMetrics().horizontalAdvance(kFindRoutePrompt) + 12, 3);
    CreateAccelerators();
    setAcceptDrops(true);
    qApp->installEventFilter(this);
}

MainWindow::~MainWindow() {
    qApp->removeEventFilter(this);
    // The checker observes the view's document, and the view, the panel and
    // the problems pane observe the checker: it goes first, while they
    // (deleted with the other children, in the order they were made) are alive.
    delete checker_;
    checker_ = nullptr;
    delete selectionPanes_;
    selectionPanes_ = nullptr;
    workspace_->Document().RemoveObserver(this);
    // Everything that observes the document goes before the workspace.
    workspace_->CloseNodeEditors();
    workspace_->SetView(nullptr);
    delete takeCentralWidget();
    detachedView_.reset();
}

void MainWindow::DocumentChanged(const PathDocument&, const DocumentChange&) {
    UpdateUndoCommands();
    setWindowModified(workspace_->Document().Modified());
}

void MainWindow::UpdateTitle() {
    const std::string& file = fileCommands_->File();
    const QString origin = file.empty() ? QStringLiteral("untitled")
                                        : QDir::toNativeSeparators(FromStdPath(file));
    setWindowTitle(origin + QStringLiteral("[*] - ") + QCoreApplication::applicationName());
    setWindowModified(workspace_->Document().Modified());
}

void MainWindow::HintFirstStep() {
    const bool gameFile = QFileInfo::exists(FromStdPath(fileCommands_->GamePathFile()));
    if (workspace_->Document().Network().objectCount != 0 || !gameFile) return;
    statusBar()->showMessage(QStringLiteral("File > Load reads %1").arg(kGamePathFile));
}

void MainWindow::UpdateUndoCommands() {
    const PathDocument& document = workspace_->Document();
    const struct {
        QAction* item;
        const char* verb;
        const char* keys;
        std::string step;
    } items[] = {{undoItem_, "Undo", "Ctrl+Z", document.UndoName()},
                 {redoItem_, "Redo", "Ctrl+Y", document.RedoName()}};
    for (const auto& i : items) {
        if (!i.item) continue;
        const QString name = i.step.empty() ? i.verb : QString(i.verb) + " " + QString::fromStdString(i.step);
        i.item->setText(name + "\t" + i.keys);
        i.item->setEnabled(!i.step.empty());
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (workspace_->Document().Modified()) {
        const UnsavedAnswer answer = AskAboutUnsavedChanges(this, kCloseDetails, "CloseQuestion");
        // Save closes only once the file is written.
        if (answer == UnsavedAnswer::Cancel || (answer == UnsavedAnswer::Save && !fileCommands_->OnSave())) {
            event->ignore();
            return;
        }
    }
    QMainWindow::closeEvent(event);
}

namespace {

// The .ipl files among what is dragged, their paths' bytes kept.
std::vector<std::string> DroppedPathFiles(const QMimeData* data) {
    std::vector<std::string> files;
    if (!data) return files;
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile()) continue;
        const std::string file = LocalFileOfUrl(url);
        if (QString::fromStdString(file).endsWith(".ipl", Qt::CaseInsensitive)) files.push_back(file);
    }
    return files;
}

}  // namespace

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!DroppedPathFiles(event->mimeData()).empty()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    const std::vector<std::string> files = DroppedPathFiles(event->mimeData());
    if (files.empty()) return;
    event->acceptProposedAction();
    for (const std::string& file : files) fileCommands_->ImportFile(file);
}

QAction* MainWindow::action(int command) const {
    auto it = actions_.find(command);
    return it == actions_.end() ? nullptr : it->second;
}

QLabel* MainWindow::indicatorPane(int id) const {
    auto it = indicators_.find(id);
    return it == indicators_.end() ? nullptr : it->second;
}

void MainWindow::CreateProblemsPanel() {
    checker_ = new ProblemsChecker(workspace_->Document(), this);
    problems_ = new ProblemsPanel(this);
    addDockWidget(Qt::BottomDockWidgetArea, problems_);
    // The panel first: whoever hears the findings after it finds them shown.
    checker_->AddObserver(problems_);
    checker_->AddObserver(view_);
    connect(problems_, &ProblemsPanel::findingActivated, this,
            [this](int object, int node) { view_->GoToObject(object, node); });
    checker_->SetOptions(check::CheckOptions{OptionsDialog::StoredJointHeightBound()});
    // The nodes a finding names: its node, or its object's nodes for a finding about the object.
    const auto named = [this](int object, int node) {
        const PathNetwork& net = workspace_->Document().Network();
        return node == -1 ? NodesOfObjects(net, {object}) : NodeSet({MakeNodeRef(object, node)});
    };
    connect(problems_, &ProblemsPanel::selectRequested, this, [this, named](int object, int node) {
        NodeSet set = workspace_->Document().SelectedNodes();
        set.Add(named(object, node));
        workspace_->Document().SetSelectedNodes(std::move(set));
    });
    connect(problems_, &ProblemsPanel::deleteRequested, this, [this, named](int object, int node) {
        CommandInput input;
        input.nodes = named(object, node);
        workspace_->Run("delete", std::move(input));
    });
    connect(problems_, &ProblemsPanel::copyRequested, this, [this, named](int object) {
        workspace_->Document().SetSelectedNodes(named(object, -1));
        workspace_->Run("copy");
    });
    checker_->CheckNow();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            // Once per key: the platform delivers it to the window first.
            if (watched->isWindowType()) UpdateIndicators();
            break;
        case QEvent::ApplicationStateChange:
            UpdateIndicators();
            break;
        default:
            break;
    }
    return QMainWindow::eventFilter(watched, event);
}

bool MainWindow::event(QEvent* event) {
    // QMainWindow would show it as the status bar's message, drawn a few
    // pixels right of the pane and leaving "Ready" for items without one.
    if (event->type() == QEvent::StatusTip) {
        ShowPrompt(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    UpdateIndicators();
    focusProxy()->setFocus();
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) return;
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    // A restore sizes the view again even though its size stays; Qt sends it
    // nothing then. The view outside the window (no OpenGL) has no size to keep.
    if (change->oldState().testFlag(Qt::WindowMinimized) && !isMinimized() && !detachedView_) {
        QResizeEvent resize(view_->size(), view_->size());
        QCoreApplication::sendEvent(view_, &resize);
    }
}

std::unique_ptr<MainWindow> CreateMainWindow(const std::string& programFolder,
                                            EditorWorkspace::NodeEditorFactory factory) {
    auto window = std::make_unique<MainWindow>();
    // The editors belong to the main window even when the view is outside it.
    MainWindow* owner = window.get();
    window->workspace().SetNodeEditorFactory([owner, factory = std::move(factory)](QWidget* parent,
                                                                                  NodeEditorHost& host) {
        QDialog* editor = factory(parent, host);
        if (editor) {
            PlaceBesideOwner(*editor, *owner);
            RefitWhenFramed(*editor, [editor, owner] { PlaceBesideOwner(*editor, *owner); });
        }
        return editor;
    });
    StartWorkspace(window->workspace(), window.get(), programFolder, window.get());
    window->HintFirstStep();
    return window;
}

}  // namespace vantrel
