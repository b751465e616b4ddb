/*
 * Takes a workspace from its program folder to the first open node editor. StartWorkspace sets the
 * folders, lets ReadGameFolder find or ask for the game folder, opens the editor and last offers
 * the interrupted saves. The config file is looked up in the current directory, so that has to be
 * the program folder before ReadGameFolder runs.
 */
#include "app/startup.h"

#include "app/recovery_offer.h"

#include <QCoreApplication>
#include <QDir>

#include "app/exe_dialog.h"
#include "app/file_paths.h"
#include "app/folder_rules.h"
#include "app/game_config.h"
#include "app/messages.h"
#include "app/editor_workspace.h"

namespace vantrel {

std::string ProgramFolderOfExecutable() {
    return WithTrailingSeparator(ToStdPath(QDir::toNativeSeparators(QCoreApplication::applicationDirPath())));
}

void SetCurrentFolder(const std::string& folder) {
    if (!folder.empty()) QDir::setCurrent(FromStdPath(folder));
}

void ReadGameFolder(EditorWorkspace& workspace, QWidget* dialogParent) {
    if (std::optional<std::string> stored = ReadConfigFolder()) {
        workspace.gameFolder = *stored;
        return;
    }
    // No game folder is known yet: the dialog opens where the program is.
    workspace.gameFolder = AskForGameExecutable(dialogParent, workspace.programFolder).value_or(std::string());
    std::string error;
    // A failed write is only reported: the folder just chosen stays in workspace.gameFolder and
    // serves this run.
    if (!WriteConfigFolder(workspace.gameFolder, error)) {
        ShowProblem(dialogParent, QString("The game folder could not be stored in %1, so it will be asked for "
                                          "again at the next start.\n\n%2")
                                      .arg(kConfigFileName, QString::fromStdString(error)));
    }
}

void StartWorkspace(EditorWorkspace& workspace, QWidget* owner, const std::string& programFolder, QWidget* dialogParent) {
    workspace.programFolder = programFolder;
    SetCurrentFolder(workspace.programFolder);
    ReadGameFolder(workspace, dialogParent);
    // A file dialog can move the current directory, so it is set back before the editor opens.
    SetCurrentFolder(workspace.programFolder);
    workspace.OpenNodeEditor(owner);
    OfferInterruptedSaves(dialogParent);
}

}  // namespace vantrel
