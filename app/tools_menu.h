// The Tools menu and the Script Console: Run Script... through a file
// dialog, Recent Scripts, the scripts of the scripts folder with Open Scripts
// Folder, and the console's lines. Every run is one undo step through the
// document (script/'s RunScript); its output, and how it ended, go to the
// console, and a script that failed or was stopped says so in the status bar
// too.
#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>
#include <string>

class QAction;
class QMainWindow;
class QMenu;

namespace vantrel {

class EditorWorkspace;
class ScriptConsole;

class ToolsMenu : public QObject {
    Q_OBJECT
public:
    // Fills `menu` and docks the console in `window`.
    ToolsMenu(QMainWindow& window, EditorWorkspace& workspace, QMenu& menu);

    QMenu& menu() const { return menu_; }
    ScriptConsole& console() const { return *console_; }
    QAction* runScriptItem() const { return runScript_; }
    QAction* openFolderItem() const { return openFolder_; }

    void OnRunScript();
    // Reads the script at `path` and runs it; false when it could not be read
    // or did not end well.
    bool RunScriptFile(const QString& path);
    // One line of the console, run as a script of its own.
    bool RunConsoleLine(const QString& line);
    void OnOpenScriptsFolder();

    // How the folder is shown to the user: the system's file manager;
    // tests see the address instead.
    std::function<bool(const QUrl&)> openUrl;

private:
    void Refill();
    bool Run(const std::string& name, const std::string& text);
    // read() of a file no one named: the user picks it, the name suggested.
    std::optional<std::string> ChooseFileToRead(const std::string& named);
    // Into the console, which shows, and the status bar.
    void Report(const QString& text);

    QMainWindow& window_;
    EditorWorkspace& workspace_;
    QMenu& menu_;
    ScriptConsole* console_;
    QAction* runScript_;
    QMenu* recent_;
    QAction* openFolder_;
};

}  // namespace vantrel
