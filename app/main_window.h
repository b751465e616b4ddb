// MainWindow: the one main window, with menu 128, toolbar 128, the status
// bar and the view as its central widget, and the wiring between them. The
// menus' actions carry their command ids; an editor command's action runs
// it by name in the workspace (command_actions), the others reach
// RunCommand, which offers them to the view's handlers first, then to the
// frame, then to the application. Its parts: main_window (building and
// wiring), main_menus, main_status_bar and main_commands.
#pragma once

#include <QMainWindow>

#include <map>
#include <memory>
#include <string>

#include "app/compare_session.h"
#include "app/editor_workspace.h"
#include "app/file_commands.h"
#include "app/message_pane.h"
#include "app/problems_checker.h"
#include "app/problems_panel.h"
#include "app/selection_panes.h"
#include "view/path_view.h"

class QLabel;
class QMenu;
class QToolBar;

namespace vantrel {

class MainWindow : public QMainWindow, public DocumentObserver {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    EditorWorkspace& workspace() const { return *workspace_; }
    PathView* view() const { return view_; }
    FileCommands& fileCommands() { return *fileCommands_; }
    QToolBar* toolBar() const { return toolBar_; }
    // The action of a menu item, toolbar button or accelerator.
    QAction* action(int command) const;
    // The status bar's message pane, showing "Ready" when idle.
    MessagePane* messagePane() const { return messagePane_; }
    // The CAP, NUM and SCRL panes (string ids 59137 to 59139).
    QLabel* indicatorPane(int id) const;
    // The "Problems" dock, its checker and the "N errors, M warnings" pane.
    ProblemsPanel* problemsPanel() const { return problems_; }
    ProblemsChecker* problemsChecker() const { return checker_; }
    QLabel* problemsPane() const { return problemsPane_; }
    SelectionPanes* selectionPanes() const { return selectionPanes_; }
    CompareSession* compareSession() const { return compare_; }

    void RunCommand(int command);
    void UpdateIndicators();

    // The view's own commands that need a window of the shell.
    void OnOptions();
    void OnShortcuts();
    void OnNodeEditor();

    // Finding one's way: View > Fit Network and Frame Selection, Edit > Go to Object.
    void OnFitNetwork();
    void OnFrameSelection();
    void OnGoToObject();
    // The pane with the pointer's place on the ground and the eye's distance.
    MessagePane* pointerPane() const { return pointerPane_; }

    // Undo and Redo named with their steps, and enabled when there is one.
    void UpdateUndoCommands();
    // The title names the file the network stands for ("untitled" for none)
    // and marks changes not yet written.
    void UpdateTitle();
    // Before anything is loaded: how to see the game's network, when it is there.
    void HintFirstStep();

protected:
    void DocumentChanged(const PathDocument& document, const DocumentChange& change) override;
    // With changes not yet written, asks before the window closes.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Prompts go into the message pane, not over it.
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    // .ipl files dropped on the window are imported, one undo step each.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QAction* MakeAction(int command, const QString& text, const char* prompt = nullptr,
                        const char* tip = nullptr);
    void CreateMenu();
    QMenu* CreateFileMenu();
    QMenu* CreateEditMenu();
    QMenu* CreateViewMenu();
    QMenu* CreateHelpMenu();
    void CreateToolBar();
    void CreateStatusBar();
    void CreateAccelerators();
    // Edit's items on the set of selected nodes and View's two switches of selecting.
    void AddSelectionItems(QMenu* edit);
    void AddSelectingSwitches(QMenu* viewMenu);
    void CreateProblemsPanel();
    void AddGoToItem(QMenu* edit);
    void AddNavigationItems(QMenu* viewMenu);
    void CreatePointerPane();
    bool RunEditorCommand(int command);
    bool RunWindowCommand(int command);
    // A prompt in the message pane; none is blank inside a menu, "Ready" elsewhere.
    void ShowPrompt(const QString& prompt);

    // Made first and gone last: the view and every window observe its document.
    std::unique_ptr<EditorWorkspace> workspace_;
    std::unique_ptr<PathView> detachedView_;  // only without OpenGL: the view outside the window
    PathView* view_;
    std::unique_ptr<FileCommands> fileCommands_;
    QToolBar* toolBar_ = nullptr;
    MessagePane* messagePane_ = nullptr;
    QString prompt_ = QStringLiteral("Ready");  // what the pane shows when no note stands in it
    int openMenus_ = 0;  // menus shown: while one is, an item without a prompt blanks the pane
    std::map<int, QLabel*> indicators_;
    std::map<int, QAction*> actions_;
    ProblemsChecker* checker_ = nullptr;
    SelectionPanes* selectionPanes_ = nullptr;
    ProblemsPanel* problems_ = nullptr;
    QLabel* problemsPane_ = nullptr;
    QAction* undoItem_ = nullptr;  // Edit menu items; the keys are accelerators
    QAction* redoItem_ = nullptr;
    MessagePane* pointerPane_ = nullptr;
    CompareSession* compare_ = nullptr;  // a child of the view
};

// Builds the main window, gives its workspace the node editor `factory` and
// runs the workspace's start-up steps with `programFolder` as the program's
// folder; the window is not shown yet.
std::unique_ptr<MainWindow> CreateMainWindow(const std::string& programFolder,
                                            EditorWorkspace::NodeEditorFactory factory);

}  // namespace vantrel
