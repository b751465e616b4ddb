// The main window's menus, toolbar and accelerators: each item an action
// with its command id as data, connected to its editor command by name
// (command_actions) or to the window's RunCommand.
#include "app/main_window.h"

#include <QAction>
#include <QMenuBar>
#include <QSettings>
#include <QToolBar>

#include <algorithm>
#include <map>

#include "app/command_actions.h"
#include "app/command_ids.h"
#include "app/file_paths.h"
#include "app/main_window_texts.h"
#include "app/merge_session.h"
#include "app/recent_imports.h"
#include "app/remembered_item.h"
#include "app/stored_options.h"
#include "app/toolbar_images.h"
#ifdef VANTREL_TOOLS_MENU
#include "app/tools_menu.h"
#endif
#include "app/view_looks_menu.h"

namespace vantrel {

using namespace main_window;

namespace {

// The tools' options are set whole: one switch changed, the others kept.
void SetToolOption(PathView& view, bool ToolOptions::*flag, bool on) {
    ToolOptions options = view.Input().Options();
    options.*flag = on;
    view.Input().SetOptions(options);
}

}  // namespace

QAction* MainWindow::MakeAction(int command, const QString& text, const char* prompt, const char* tip) {
    auto* a = new QAction(text, this);
    a->setData(command);
    a->setStatusTip(prompt ? QString(prompt) : QString());
    if (tip) a->setToolTip(tip);
    // An editor command runs by its name; the window's own go through RunCommand.
    if (const std::string_view name = EditorCommandOf(command); !name.empty()) {
        connect(a, &QAction::triggered, this, [this, name] { workspace_->Run(name); });
    } else {
        connect(a, &QAction::triggered, this, [this, command] { RunCommand(command); });
    }
    actions_[command] = a;
    return a;
}

void MainWindow::CreateMenu() {
    CreateFileMenu();
    CreateEditMenu();
    CreateViewMenu();
#ifdef VANTREL_TOOLS_MENU
    new ToolsMenu(*this, *workspace_, *menuBar()->addMenu("&Tools"));
#endif
    CreateHelpMenu();
    for (QMenu* menu : menuBar()->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) {
        connect(menu, &QMenu::aboutToShow, this, [this] { ++openMenus_; });
        connect(menu, &QMenu::aboutToHide, this, [this] {
            if (openMenus_ > 0) --openMenus_;
            if (openMenus_ == 0) ShowPrompt(QString());
        });
    }
}

QMenu* MainWindow::CreateFileMenu() {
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
    AddMergeModItem(*file, *this, *workspace_, *compare_);
    file->addSeparator();
    file->addAction(MakeAction(kCmdOptions, "Options"));
    file->addSeparator();
    file->addAction(MakeAction(kCmdAppExit, "E&xit", kExitPrompt, "Exit"));
    return file;
}

QMenu* MainWindow::CreateEditMenu() {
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
    edit->addAction(MakeAction(kCmdJoinNearEnds, EditorCommandText(kCmdJoinNearEnds)));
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
    return edit;
}

QMenu* MainWindow::CreateViewMenu() {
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
    AddRememberedItem(viewMenu, "Show Problems on Map", "showProblemsOnMap", ViewLookSettings::kProblemsOnMap,
                      [this](bool on) { view_->SetProblemsOnMap(on); });
    AddRememberedItem(viewMenu, "Snap to Path Ends", "snapToPathEnds", ToolOptionSettings::kSnapToPathEnds,
                      [this](bool on) { view_->SetSnapToEnds(on); });
    AddLooksItems(viewMenu, *view_);
    AddSelectingSwitches(viewMenu);
    AddNavigationItems(viewMenu);
    compare_->AddViewItem(*viewMenu);
    return viewMenu;
}

QMenu* MainWindow::CreateHelpMenu() {
    QMenu* help = menuBar()->addMenu("&Help");
    help->addAction(MakeAction(kCmdAppAbout, "&About vantrel...", kAboutPrompt, "About"));
    help->addAction(MakeAction(kCmdShortcuts, "Shortcuts..."));
    return help;
}

void MainWindow::AddSelectionItems(QMenu* edit) {
    edit->addSeparator();
    // Copy, Cut, Paste and Select None keep the keys of the accelerator
    // table and the view; the items show them (EditorCommandText).
    const struct {
        int command;  // 0: a separator
        QKeySequence keys;
    } items[] = {
        {kCmdEditCut, {}},
        {kCmdEditCopy, {}},
        {kCmdEditPaste, {}},
        {kCmdPasteInPlace, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V)},
        {kCmdDuplicate, QKeySequence(Qt::CTRL | Qt::Key_J)},  // D with any modifier deletes a node
        {0, {}},
        {kCmdSelectAll, {}},
        {kCmdSelectNone, {}},
        {kCmdSelectConnected, {}},
    };
    for (const auto& item : items) {
        if (item.command == 0) {
            edit->addSeparator();
            continue;
        }
        // Copy, Cut and Paste are found by their command as the accelerators,
        // which are made after the menu.
        QAction* a = MakeAction(item.command, EditorCommandText(item.command));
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
        StoredSwitch option;
        bool ToolOptions::*flag;
    } switches[] = {
        {kCmdBoxSelects, "Shift+Drag Selects", "shiftDragSelects", ToolOptionSettings::kShiftDragSelects,
         &ToolOptions::boxSelects},
        {kCmdClickSelects, "Click Selects", "clickSelects", ToolOptionSettings::kClickSelects,
         &ToolOptions::clickSelects},
    };
    for (const auto& sw : switches) {
        QAction* item = MakeAction(sw.command, sw.text);
        item->setObjectName(sw.name);
        const auto flag = sw.flag;
        RememberChecked(item, sw.option, [this, flag](bool on) { SetToolOption(*view_, flag, on); });
        viewMenu->addAction(item);
    }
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
    viewMenu->addAction(RememberChecked(MakeAction(kCmdZoomTowardPointer, "Zoom toward Pointer"),
                                        ToolOptionSettings::kZoomTowardPointer,
                                        [this](bool on) { SetToolOption(*view_, &ToolOptions::zoomTowardPointer, on); }));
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

}  // namespace vantrel
