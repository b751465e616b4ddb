/*
 * Runs Lua scripts on the workspace's document from a menu and a console. The file dialog, the
 * recent scripts and the folder's items lead to RunScriptFile, a console line to RunConsoleLine;
 * both end in Run, which hands the script its callbacks and turns the result into messages. Report
 * shows problems for all of them. Refill rebuilds the menu before it shows, so the lasting actions
 * are members, while the folder's items live only until the next rebuild.
 */
#include "app/tools_menu.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QStatusBar>

#include "app/editor_workspace.h"
#include "app/file_dialogs.h"
#include "app/file_paths.h"
#include "app/script_console.h"
#include "app/script_files.h"
#include "model/ipl_reader.h"
#include "script/script_run.h"

namespace vantrel {

namespace {

// A console line is a script of this name: its undo step and its messages say so.
constexpr char kConsoleName[] = "Console";

// The length is passed along, so a zero byte inside the text does not cut it short.
QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

ToolsMenu::ToolsMenu(QMainWindow& window, EditorWorkspace& workspace, QMenu& menu)
    : QObject(&window), window_(window), workspace_(workspace), menu_(menu) {
    openUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    menu_.setObjectName("ToolsMenu");
    console_ = new ScriptConsole(&window);
    window.addDockWidget(Qt::BottomDockWidgetArea, console_);
    // The console starts hidden; script output, a reported problem or its menu item brings it up.
    console_->hide();
    connect(console_, &ScriptConsole::lineEntered, this, &ToolsMenu::RunConsoleLine);

    runScript_ = new QAction("Run Script...", this);
    runScript_->setStatusTip("Run a Lua script on the network, as one undo step");
    connect(runScript_, &QAction::triggered, this, &ToolsMenu::OnRunScript);
    recent_ = new QMenu("Recent Scripts", &menu_);
    recent_->setObjectName("RecentScripts");
    connect(recent_, &QMenu::aboutToShow, this, [this] {
        FillRecentScriptsMenu(*recent_, [this](const QString& path) { RunScriptFile(path); });
    });
    openFolder_ = new QAction("Open Scripts Folder", this);
    openFolder_->setStatusTip("Show the folder whose scripts this menu lists");
    connect(openFolder_, &QAction::triggered, this, &ToolsMenu::OnOpenScriptsFolder);
    QAction* showConsole = console_->toggleViewAction();
    showConsole->setText("Script Console");
    showConsole->setStatusTip("Show or hide the console that runs a line of Lua on the network");
    // Scripts added to the folder show the next time the menu opens.
    connect(&menu_, &QMenu::aboutToShow, this, &ToolsMenu::Refill);
    // The first fill gives the menu its items before it is ever opened.
    Refill();
}

void ToolsMenu::Refill() {
    menu_.clear();  // deletes only the folder's items: the others belong to this object
    menu_.addAction(runScript_);
    menu_.addMenu(recent_);
    // Filled here as well as when the submenu opens, so it has its entries as soon as this menu is
    // built.
    FillRecentScriptsMenu(*recent_, [this](const QString& path) { RunScriptFile(path); });
    menu_.addSeparator();
    const QStringList scripts = ScriptsIn(ScriptsFolder());
    for (const QString& path : scripts) {
        QString text = QFileInfo(path).fileName();
        // A single & in a menu text marks the shortcut letter and is not drawn, so "a&b.lua" is
        // written "a&&b.lua". The untouched path goes into the item's data.
        text.replace("&", "&&");
        QAction* item = menu_.addAction(text);
        item->setData(path);
        item->setStatusTip(QDir::toNativeSeparators(path));
        // The path is captured by value, because the list ends with this method and the item
        // outlives it.
        connect(item, &QAction::triggered, this, [this, path] { RunScriptFile(path); });
    }
    if (scripts.isEmpty()) menu_.addAction("No Scripts in the Scripts Folder")->setEnabled(false);
    menu_.addAction(openFolder_);
    menu_.addSeparator();
    menu_.addAction(console_->toggleViewAction());
}

void ToolsMenu::OnRunScript() {
    QFileDialog dialog(&window_, "Run Script");
    dialog.setObjectName("RunScriptDialog");
    const QString folder = ScriptsFolder();
    // The scripts folder may not exist until Open Scripts Folder makes it; until then the dialog
    // opens in the program folder.
    PrepareFileDialog(dialog, QFileInfo(folder).isDir() ? ToStdPath(folder) : workspace_.programFolder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({"Lua Scripts (*.lua)", "All Files (*.*)"});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    RunScriptFile(dialog.selectedFiles().constFirst());
}

bool ToolsMenu::RunScriptFile(const QString& path) {
    const std::string file = ToStdPath(path);
    std::string text;
    std::string error;
    if (!ReadFileBytes(file, text, error)) {
        Report(QString("The script could not be read: %1").arg(FromUtf8(error)));
        return false;
    }
    // Recorded after the read and before the run: a script that fails while running stays on the
    // list to be tried again, a file that cannot be read is not added.
    AddRecentScript(QFileInfo(path).absoluteFilePath());
    return Run(file, text);
}

// For example, "=2+3" runs as "print(2+3)", and the value reaches the console through the print
// callback in Run.
bool ToolsMenu::RunConsoleLine(const QString& line) {
    // "=expression" prints the expression's value, as Lua's own console did.
    const QString code = line.startsWith('=') ? "print(" + line.mid(1) + ")" : line;
    return Run(kConsoleName, code.toStdString());
}

// The name does two jobs: it labels the run in the messages, and kConsoleName marks a console
// line. The result is true only for ScriptStatus::Done.
bool ToolsMenu::Run(const std::string& name, const std::string& text) {
    script::ScriptOptions options;
    options.print = [this](const std::string& line) {
        console_->show();  // a script run from the menu shows what it prints
        QString text = FromUtf8(line);
        if (text.endsWith('\n')) text.chop(1);  // each output line is a line of the console already
        console_->AppendOutput(text);
    };
    options.chooseFile = [this](const std::string& named) { return ChooseFileToRead(named); };
    // A run holds the window until it ends or meets a bound (about a second at most).
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Qt keeps override cursors as a stack, so the one set above needs exactly one restore after
    // the run. ChooseFileToRead, called back during the run, takes it off and puts one back, which
    // keeps the count even.
    const script::ScriptResult result = script::RunScript(workspace_.Document(), {name, text}, options);
    QApplication::restoreOverrideCursor();
    const QString script = FromUtf8(script::StepName(name));
    switch (result.status) {
        case script::ScriptStatus::Done:
            // A console line that ends well adds no status message; what it printed is already in
            // the console.
            if (name != kConsoleName) window_.statusBar()->showMessage(QString("%1 ran.").arg(script));
            return true;
        case script::ScriptStatus::Failed:
            Report(QString("%1 failed: %2").arg(script, FromUtf8(result.message)));
            return false;
        case script::ScriptStatus::Error:
            // Only this outcome tells the user that the network is unchanged; the message for
            // Failed makes no such statement.
            Report(QString("%1; the network was left as it was.").arg(FromUtf8(result.message)));
            return false;
    }
    // Reached only by a status outside the three cases, which counts as not having ended well.
    return false;
}

// Called back from inside a script's run, so it relies on the wait cursor that Run has set.
// Cancelling gives nullopt, not an empty path.
std::optional<std::string> ToolsMenu::ChooseFileToRead(const std::string& named) {
    QFileDialog dialog(&window_, "Choose the File for the Script to Read");
    dialog.setObjectName("ScriptReadDialog");
    // Opens where the named file is, with its name in the box; a name with
    // no folder there opens in the program folder.
    const QFileInfo suggestion(FromStdPath(named));
    // A relative name would be looked up from the current directory, so it does not choose the
    // folder. "C:/maps/a.ipl" without a C:/maps opens in the program folder, still with "a.ipl"
    // suggested.
    const bool folderThere = suggestion.isAbsolute() && suggestion.dir().exists();
    PrepareFileDialog(dialog, folderThere ? ToStdPath(suggestion.absolutePath()) : workspace_.programFolder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({"IPL Files (*.ipl)", "All Files (*.*)"});
    dialog.selectFile(suggestion.fileName());
    // The wait cursor of the run is not the dialog's.
    QApplication::restoreOverrideCursor();
    // The answer is kept in a variable so that the wait cursor is back before either return;
    // otherwise the restore in Run would have nothing to take off.
    const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!chosen) return std::nullopt;
    return ToStdPath(dialog.selectedFiles().constFirst());
}

void ToolsMenu::Report(const QString& text) {
    console_->show();
    console_->AppendProblem(text);
    window_.statusBar()->showMessage(text);
}

void ToolsMenu::OnOpenScriptsFolder() {
    const QString folder = ScriptsFolder();
    // mkpath makes missing parent folders too and succeeds when the folder is already there, so
    // opening it a second time works the same way.
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        Report(QString("The scripts folder could not be made: %1").arg(QDir::toNativeSeparators(folder)));
        return;
    }
    // Goes through the replaceable openUrl member; a false answer is reported like any other
    // problem.
    if (!openUrl(QUrl::fromLocalFile(folder))) {
        Report(QString("The scripts folder could not be shown: %1").arg(QDir::toNativeSeparators(folder)));
    }
}

}  // namespace vantrel
