// The start-up steps of the editor's workspace: the program folder,
// config.cfg and the first node editor.
#pragma once

#include <string>

class QWidget;

namespace vantrel {

class EditorWorkspace;

// The folder of the running executable as the system reports it, ending
// with a separator.
std::string ProgramFolderOfExecutable();

// Makes `folder` the current directory; a failure leaves it as it was.
void SetCurrentFolder(const std::string& folder);

// Sets workspace.gameFolder from config.cfg in the current directory. When the
// file is missing or holds no folder, asks for the game's executable and
// stores the answer (an empty file when the user cancels).
void ReadGameFolder(EditorWorkspace& workspace, QWidget* dialogParent);

// programFolder, current directory, ReadGameFolder, current directory again,
// OpenNodeEditor (owned by `owner`). The GL set-up follows when the view is
// first shown.
void StartWorkspace(EditorWorkspace& workspace, QWidget* owner, const std::string& programFolder,
                    QWidget* dialogParent);

}  // namespace vantrel
