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
#include "app/file_paths.h"
#include "app/goto_dialog.h"
#include "app/lock_keys.h"
#include "app/message_pane.h"
#include "app/options_dialog.h"
#include "app/recent_imports.h"
#include "app/view_looks_menu.h"
#include "app/selection_commands.h"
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

namespace {

// String-table prompts and tool tips of the framework's commands. The
// program's own commands have no prompt; their buttons' tool tips are set
// with the toolbar.
constexpr char kExitPrompt[] = "Quit the application; prompts to save documents";
constexpr char kAboutPrompt[] = "Display program information, version number and copyright";
constexpr char kToolbarPrompt[] = "Show or hide the toolbar";
constexpr char kUndoPrompt[] = "Undo the last action";
constexpr char kRedoPrompt[] = "Redo the previously undone action";
constexpr char kFindRoutePrompt[] = "Show the shortest way between two nodes you click; Esc ends";
constexpr char kCloseDetails[] = "Save writes them over the game's path file, then closes.";

constexpr int kIndicatorCaps = 59137;
constexpr int kIndicatorNum = 59138;
constexpr int kIndicatorScroll = 59139;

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
    // The checker observes the view's document: it goes first, while the view
    // (deleted with the other children, in the order they were made) is alive.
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

QAction* MainWindow::MakeAction(int command, const QString& text, const char* prompt, const char* tip) {
    auto* a = new QAction(text, this);
    a->setData(command);
    a->setStatusTip(prompt ? QString(prompt) : QString());
    if (tip) a->setToolTip(tip);
    connect(a, &QAction::triggered, this, [this, command] { RunCommand(command); });
    actions_[command] = a;
    return a;
}

QAction* MainWindow::action(int command) const {
    auto it = actions_.find(command);
    return it == actions_.end() ? nullptr : it->second;
}

QLabel* MainWindow::indicatorPane(int id) const {
    auto it = indicators_.find(id);
    return it == indicators_.end() ? nullptr : it->second;
}

void MainWindow::CreateMenu() {
    QMenu* file = menuBar()->addMenu("&File");
    file->addAction(MakeAction(kCmdNew, "New"));
    file->addSeparator();
    file->addAction(MakeAction(kCmdLoad, "Load"));
    QAction* save = MakeAction(kCmdSave, "Save");
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    file->addAction(save);
    file->addAction(MakeAction(kCmdSaveAndRun, "Save and Run"));
    file->addSeparator();
    file->addAction(MakeAction(kCmdImport, "Import"));
    QMenu* recent = file->addMenu("Recent Imports");
    recent->setObjectName("RecentImports");
    connect(recent, &QMenu::aboutToShow, this, [this, recent] {
        FillRecentImportsMenu(*recent, [this](const QString& path) { fileCommands_->ImportFile(ToStdPath(path)); });
    });
    FillRecentImportsMenu(*recent, [this](const QString& path) { fileCommands_->ImportFile(ToStdPath(path)); });
    file->addAction(MakeAction(kCmdExport, "Export"));
    compare_->AddFileItem(*file);
    file->addSeparator();
    file->addAction(MakeAction(kCmdOptions, "Options"));
    file->addSeparator();
    file->addAction(MakeAction(kCmdAppExit, "E&xit", kExitPrompt, "Exit"));

    QMenu* edit = menuBar()->addMenu("&Edit");
    // The keys belong to the accelerators, which stay enabled so that the
    // view never sees them; the items only show them.
    for (int command : {kCmdEditUndo, kCmdEditRedo}) {
        auto* item = new QAction(this);
        item->setData(command);
        item->setStatusTip(command == kCmdEditUndo ? kUndoPrompt : kRedoPrompt);
        connect(item, &QAction::triggered, this, [this, command] { RunCommand(command); });
        edit->addAction(item);
        (command == kCmdEditUndo ? undoItem_ : redoItem_) = item;
    }
    UpdateUndoCommands();
    edit->addAction(MakeAction(kCmdJoinNearEnds, "Join Near Ends"));
    QAction* findRoute = MakeAction(kCmdFindRoute, "Find Route", kFindRoutePrompt);
    findRoute->setCheckable(true);
    findRoute->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    connect(view_, &PathView::routeToolChanged, findRoute, &QAction::setChecked);
    edit->addAction(findRoute);
    QAction* nothing = MakeAction(kCmdNothing, "Nothing");
    nothing->setEnabled(false);  // no handler anywhere
    edit->addAction(nothing);
    AddSelectionItems(edit);
    AddGoToItem(edit);

    QMenu* viewMenu = menuBar()->addMenu("&View");
    toolBar_ = new QToolBar(this);
    QAction* toggle = toolBar_->toggleViewAction();
    toggle->setText("&Toolbar");
    toggle->setStatusTip(kToolbarPrompt);
    toggle->setToolTip("Toggle ToolBar");
    toggle->setData(kCmdViewToolbar);
    actions_[kCmdViewToolbar] = toggle;
    viewMenu->addAction(toggle);
    QAction* nodeEditor = MakeAction(kCmdNodeEditor, "NodeEditor");
    nodeEditor->setCheckable(true);
    nodeEditor->setChecked(true);
    // Checked while a node editor is on the screen, whatever the click did to it.
    connect(nodeEditor, &QAction::toggled, nodeEditor,
            [this, nodeEditor] { nodeEditor->setChecked(workspace_->NodeEditorShown()); });
    connect(workspace_.get(), &EditorWorkspace::nodeEditorShownChanged, nodeEditor, &QAction::setChecked);
    viewMenu->addAction(nodeEditor);
    // Our own View switches are remembered between runs.
    constexpr char kProblemsKey[] = "View/Problems";
    QAction* problems = problems_->toggleViewAction();
    problems->setText("Problems");
    problems_->setVisible(QSettings().value(kProblemsKey, true).toBool());
    // Triggered, not toggled: closing the window hides the dock too.
    connect(problems, &QAction::triggered, this, [kProblemsKey](bool on) { QSettings().setValue(kProblemsKey, on); });
    viewMenu->addAction(problems);
    viewMenu->addSeparator();
    const struct {
        const char* text;
        const char* name;
        const char* key;
        void (PathView::*set)(bool);
    } switches[] = {
        {"Show Problems on Map", "showProblemsOnMap", "View/ShowProblemsOnMap", &PathView::SetProblemsOnMap},
        {"Snap to Path Ends", "snapToPathEnds", "View/SnapToPathEnds", &PathView::SetSnapToEnds},
    };
    for (const auto& sw : switches) {
        QAction* item = viewMenu->addAction(sw.text);
        item->setObjectName(sw.name);
        item->setCheckable(true);
        item->setChecked(QSettings().value(sw.key, true).toBool());  // both on at the start
        (view_->*sw.set)(item->isChecked());
        const QString key = sw.key;
        const auto set = sw.set;
        connect(item, &QAction::toggled, this, [this, key, set](bool on) {
            (view_->*set)(on);
            QSettings().setValue(key, on);
        });
    }
    AddLooksItems(viewMenu, *view_);
    AddSelectingSwitches(viewMenu);
    AddNavigationItems(viewMenu);
    compare_->AddViewItem(*viewMenu);

    QMenu* help = menuBar()->addMenu("&Help");
    help->addAction(MakeAction(kCmdAppAbout, "&About vantrel...", kAboutPrompt, "About"));
    help->addAction(MakeAction(kCmdShortcuts, "Shortcuts..."));

    for (QMenu* menu : {file, edit, viewMenu, help}) {
        connect(menu, &QMenu::aboutToShow, this, [this] { ++openMenus_; });
        connect(menu, &QMenu::aboutToHide, this, [this] {
            if (openMenus_ > 0) --openMenus_;
            if (openMenus_ == 0) ShowPrompt(QString());
        });
    }
}

void MainWindow::AddSelectionItems(QMenu* edit) {
    edit->addSeparator();
    // Copy, Cut and Paste keep the keys of the accelerator table; the items show them.
    const struct {
        int command;
        const char* text;
        QKeySequence keys;
    } items[] = {
        {kCmdEditCut, "Cut\tCtrl+X", {}},
        {kCmdEditCopy, "Copy\tCtrl+C", {}},
        {kCmdEditPaste, "Paste\tCtrl+V", {}},
        {kCmdPasteInPlace, "Paste in Place", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V)},
        {kCmdDuplicate, "Duplicate", QKeySequence(Qt::CTRL | Qt::Key_J)},  // D with any modifier deletes a node
        {0, nullptr, {}},
        {kCmdSelectAll, "Select All", {}},
        {kCmdSelectNone, "Select None\tEsc", {}},
        {kCmdSelectConnected, "Select Connected", {}},
    };
    for (const auto& item : items) {
        if (item.command == 0) {
            edit->addSeparator();
            continue;
        }
        // Copy, Cut and Paste are found by their command as the accelerators,
        // which are made after the menu.
        QAction* a = MakeAction(item.command, item.text);
        if (!item.keys.isEmpty()) a->setShortcut(item.keys);
        edit->addAction(a);
    }
}

void MainWindow::AddSelectingSwitches(QMenu* viewMenu) {
    viewMenu->addSeparator();
    const struct {
        int command;
        const char* text;
        const char* name;
        const char* key;
        bool initial;
        bool InputDispatcher::*flag;
    } switches[] = {
        {kCmdBoxSelects, "Shift+Drag Selects", "shiftDragSelects", "View/ShiftDragSelects", true,
         &InputDispatcher::boxSelects},
        {kCmdClickSelects, "Click Selects", "clickSelects", "View/ClickSelects", false, &InputDispatcher::clickSelects},
    };
    for (const auto& sw : switches) {
        QAction* item = MakeAction(sw.command, sw.text);
        item->setObjectName(sw.name);
        item->setCheckable(true);
        item->setChecked(QSettings().value(sw.key, sw.initial).toBool());
        view_->Input().*sw.flag = item->isChecked();
        const QString key = sw.key;
        const auto flag = sw.flag;
        connect(item, &QAction::toggled, this, [this, key, flag](bool on) {
            view_->Input().*flag = on;
            QSettings().setValue(key, on);
        });
        viewMenu->addAction(item);
    }
}

void MainWindow::RunSelectionCommand(int command) {
    EditorWorkspace& w = *workspace_;
    QString note;
    switch (command) {
        case kCmdEditCopy: note = Copy(w); break;
        case kCmdEditCut: note = Cut(w); break;
        case kCmdEditPaste: note = Paste(w, PastePlace::UnderPointer); break;
        case kCmdPasteInPlace: note = Paste(w, PastePlace::InPlace); break;
        case kCmdDuplicate: note = Duplicate(w); break;
        case kCmdSelectAll: note = SelectAll(w); break;
        case kCmdSelectNone: note = SelectNone(w); break;
        case kCmdSelectConnected: note = SelectConnected(w); break;
        default: return;
    }
    if (!note.isEmpty()) statusBar()->showMessage(note);
}

void MainWindow::AddGoToItem(QMenu* edit) {
    edit->addSeparator();
    QAction* goTo = MakeAction(kCmdGoToObject, "Go to Object...");
    goTo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    edit->addAction(goTo);
}

void MainWindow::AddNavigationItems(QMenu* viewMenu) {
    viewMenu->addSeparator();
    QAction* fit = MakeAction(kCmdFitNetwork, "Fit Network");
    fit->setShortcut(QKeySequence(Qt::Key_Home));
    viewMenu->addAction(fit);
    QAction* frame = MakeAction(kCmdFrameSelection, "Frame Selection");
    frame->setShortcut(QKeySequence(Qt::Key_F));
    viewMenu->addAction(frame);
    viewMenu->addSeparator();
    // Off unless chosen in an earlier run; today's wheel zoom stays the default.
    constexpr char kZoomKey[] = "View/ZoomTowardPointer";
    QAction* toward = MakeAction(kCmdZoomTowardPointer, "Zoom toward Pointer");
    toward->setCheckable(true);
    toward->setChecked(QSettings().value(kZoomKey, false).toBool());
    view_->Input().zoomTowardPointer = toward->isChecked();
    connect(toward, &QAction::toggled, this, [this, kZoomKey](bool on) {
        view_->Input().zoomTowardPointer = on;
        QSettings().setValue(kZoomKey, on);
    });
    viewMenu->addAction(toward);
}

void MainWindow::CreateToolBar() {
    toolBar_->setObjectName("ToolBar128");
    toolBar_->setMovable(true);  // shows the gripper
    toolBar_->setFloatable(true);
    toolBar_->setAllowedAreas(Qt::AllToolBarAreas);
    toolBar_->setIconSize(QSize(kToolbarImageWidth, kToolbarImageHeight));
    toolBar_->setToolButtonStyle(Qt::ToolButtonIconOnly);

    struct Button {
        int command;
        const char* name;  // 0 for a separator
        const char* tip;   // our own commands' tool tips; the framework's are set with their actions
    };
    constexpr Button kButtons[] = {
        {kCmdNew, "New", "New: empty the network"},
        {0, nullptr, nullptr},
        {kCmdLoad, "Load", "Load: read the game's data/maps/paths.ipl"},
        {kCmdSaveAndRun, "Save and Run", "Save and Run: write the game's file, keeping paths.ipl.bak, and start the game"},
        {0, nullptr, nullptr},
        {kCmdImport, "Import", "Import: add the objects of another IPL file"},
        {kCmdExport, "Export", "Export: write the network to an IPL file"},
        {0, nullptr, nullptr},
        {kCmdOptions, "Options", "Options: the game folder"},
        {kCmdAppExit, "Exit", nullptr},
    };
    for (const Button& b : kButtons) {
        if (!b.name) {
            toolBar_->addSeparator();
            continue;
        }
        QAction* a = action(b.command);
        a->setIcon(QIcon(ToolbarButtonImage(b.name)));
        a->setIconVisibleInMenu(false);
        if (b.tip) a->setToolTip(b.tip);
        toolBar_->addAction(a);
    }
    addToolBar(Qt::TopToolBarArea, toolBar_);
}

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
    problemsPane_ = new QLabel(bar);
    problemsPane_->setObjectName("ProblemsPane");
    problemsPane_->setAccessibleName("Problems");
    problemsPane_->setFrameShape(QFrame::Panel);
    problemsPane_->setFrameShadow(QFrame::Sunken);
    problemsPane_->setText(ProblemsSummary(checker_->Findings()));
    problemsPane_->setToolTip(MapLegend());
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

namespace {

// The pointer's place without the file's numbers, for a narrow status bar.
QString WithoutFilePlace(const QString& text) {
    static const QRegularExpression filePlace(QStringLiteral(" \\(file [^)]*\\)"));
    return QString(text).remove(filePlace);
}

}  // namespace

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

void MainWindow::CreateAccelerators() {
    // Table 128's standard editing keys, and the keys of redo: bound to
    // commands so that they never reach the view as plain keys. Only undo
    // and redo have handlers.
    struct Accelerator {
        int command;
        QKeySequence keys;
    };
    const Accelerator kAccelerators[] = {
        {kCmdEditCopy, QKeySequence(Qt::CTRL | Qt::Key_C)},
        {kCmdEditCopy, QKeySequence(Qt::CTRL | Qt::Key_Insert)},
        {kCmdEditPaste, QKeySequence(Qt::CTRL | Qt::Key_V)},
        {kCmdEditPaste, QKeySequence(Qt::SHIFT | Qt::Key_Insert)},
        {kCmdEditCut, QKeySequence(Qt::CTRL | Qt::Key_X)},
        {kCmdEditCut, QKeySequence(Qt::SHIFT | Qt::Key_Delete)},
        {kCmdEditUndo, QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {kCmdEditUndo, QKeySequence(Qt::ALT | Qt::Key_Backspace)},
        {kCmdEditRedo, QKeySequence(Qt::CTRL | Qt::Key_Y)},
        {kCmdEditRedo, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
        {kCmdNextPane, QKeySequence(Qt::Key_F6)},
        {kCmdPrevPane, QKeySequence(Qt::SHIFT | Qt::Key_F6)},
    };
    std::map<int, QList<QKeySequence>> byCommand;
    for (const Accelerator& a : kAccelerators) byCommand[a.command].append(a.keys);
    for (auto& [command, keys] : byCommand) {
        QAction* a = MakeAction(command, QString());
        a->setShortcuts(keys);
        // Undo and redo work from every window of the editor, the node
        // editor included; the other keys belong to the main window.
        const bool everywhere = command == kCmdEditUndo || command == kCmdEditRedo;
        a->setShortcutContext(everywhere ? Qt::ApplicationShortcut : Qt::WindowShortcut);
        addAction(a);
    }
    // The commands with Ctrl or Alt work from every window of the editor too
    // (Ctrl+G right after a Modify in the node editor); plain keys such as
    // Home and F stay the main window's, as the node editor's lists use them.
    for (QAction* a : findChildren<QAction*>()) {
        const QList<QKeySequence> keys = a->shortcuts();
        const bool chorded = !keys.isEmpty() && std::all_of(keys.begin(), keys.end(), [](const QKeySequence& k) {
            return (k[0].keyboardModifiers() & (Qt::ControlModifier | Qt::AltModifier)) != 0;
        });
        if (chorded) a->setShortcutContext(Qt::ApplicationShortcut);
    }
}

void MainWindow::RunCommand(int command) {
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
        case kCmdJoinNearEnds: OnJoinNearEnds(); return true;
        case kCmdFindRoute:
            view_->Route().On() ? view_->EndRouteTool() : view_->StartRouteTool();
            return true;
        case kCmdFitNetwork: OnFitNetwork(); return true;
        case kCmdFrameSelection: OnFrameSelection(); return true;
        case kCmdGoToObject: OnGoToObject(); return true;
        case kCmdEditCopy:
        case kCmdEditCut:
        case kCmdEditPaste:
        case kCmdPasteInPlace:
        case kCmdDuplicate:
        case kCmdSelectAll:
        case kCmdSelectNone:
        case kCmdSelectConnected: RunSelectionCommand(command); return true;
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

void MainWindow::OnJoinNearEnds() {
    const int joined = workspace_->JoinNearEnds();
    statusBar()->showMessage(joined == 0 ? QString("No near ends to join.")
                                         : QString("%1 near %2 joined.").arg(joined).arg(joined == 1 ? "end" : "ends"));
}

void MainWindow::CreateProblemsPanel() {
    checker_ = new ProblemsChecker(workspace_->Document(), this);
    problems_ = new ProblemsPanel(this);
    addDockWidget(Qt::BottomDockWidgetArea, problems_);
    connect(checker_, &ProblemsChecker::checked, this, [this](const check::SharedFindings& findings) {
        problems_->ShowFindings(findings);
        view_->ShowProblems(findings);
        if (problemsPane_) problemsPane_->setText(ProblemsSummary(*findings));
    });
    connect(checker_, &ProblemsChecker::outdated, problems_, &ProblemsPanel::MarkOutdated);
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
        view_->CancelGestures();
        workspace_->Document().DeleteNodes(named(object, node));
    });
    connect(problems_, &ProblemsPanel::copyRequested, this, [this, named](int object) {
        workspace_->Document().SetSelectedNodes(named(object, -1));
        statusBar()->showMessage(Copy(*workspace_));
    });
    checker_->CheckNow();
}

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

void MainWindow::UpdateIndicators() {
    const LockKeyStates s = QueryLockKeys();
    indicators_[kIndicatorCaps]->setText(s.capsLock ? "CAP" : QString());
    indicators_[kIndicatorNum]->setText(s.numLock ? "NUM" : QString());
    indicators_[kIndicatorScroll]->setText(s.scrollLock ? "SCRL" : QString());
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

void MainWindow::ShowPrompt(const QString& prompt) {
    if (!prompt.isEmpty()) prompt_ = prompt;
    else prompt_ = openMenus_ > 0 ? QString() : QStringLiteral("Ready");
    statusBar()->clearMessage();  // a prompt replaces a note, as the message did
    messagePane_->SetMessage(prompt_);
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
