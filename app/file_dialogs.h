// What every file dialog of the editor shares: the system's own dialog on
// Windows, where a modder expects Explorer's, and Qt's own elsewhere and
// wherever VANTREL_QT_FILE_DIALOGS is set (tests set it: Qt's dialogs are
// widgets they can drive); and the folder it opens in.
#pragma once

#include <string>

class QFileDialog;

namespace vantrel {

inline constexpr char kQtFileDialogsVariable[] = "VANTREL_QT_FILE_DIALOGS";

// Whether the dialogs are the system's own.
bool UseSystemFileDialogs();

// Sets which dialog `dialog` is (UseSystemFileDialogs) and the folder it opens in.
void PrepareFileDialog(QFileDialog& dialog, const std::string& folder);

// Where a dialog on the game's path files opens: the game's data/maps, else
// the game folder, else (no game folder known, or not there) the program folder.
std::string GameFilesFolder(const std::string& gameFolder, const std::string& programFolder);

// Where the executable dialog opens: the game folder while it is there, else
// the program folder.
std::string GameFolderOrProgramFolder(const std::string& gameFolder, const std::string& programFolder);

}  // namespace vantrel
