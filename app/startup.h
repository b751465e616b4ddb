// The view's start-up steps that belong to the shell: the program folder,
// config.cfg and the first node editor.
#pragma once

#include <string>

class QWidget;

namespace vantrel {

class PathView;

// The folder of the running executable as the system reports it, ending
// with a separator.
std::string ProgramFolderOfExecutable();

// Makes `folder` the current directory; a failure leaves it as it was.
void SetCurrentFolder(const std::string& folder);

// Sets view.gameFolder from config.cfg in the current directory. When the
// file is missing or holds no folder, asks for the game's executable and
// stores the answer (an empty file when the user cancels).
void ReadGameFolder(PathView& view, QWidget* dialogParent);

// programFolder, current directory, ReadGameFolder, current directory again,
// OpenNodeEditor. The GL set-up follows when the view is first shown.
void StartView(PathView& view, const std::string& programFolder, QWidget* dialogParent);

}  // namespace vantrel
