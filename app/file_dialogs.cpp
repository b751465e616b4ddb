#include "app/file_dialogs.h"

#include <QFileDialog>
#include <QFileInfo>

#include "app/path_case.h"

namespace vantrel {

namespace {

bool IsFolder(const std::string& path) { return !path.empty() && QFileInfo(QString::fromStdString(path)).isDir(); }

}  // namespace

bool UseSystemFileDialogs() {
#ifdef _WIN32
    return qEnvironmentVariableIsEmpty(kQtFileDialogsVariable);
#else
    // Qt's own, which look and behave the same on every Linux desktop.
    return false;
#endif
}

void PrepareFileDialog(QFileDialog& dialog, const std::string& folder) {
    dialog.setOption(QFileDialog::DontUseNativeDialog, !UseSystemFileDialogs());
    if (!folder.empty()) dialog.setDirectory(QString::fromStdString(folder));
}

std::string GameFilesFolder(const std::string& gameFolder, const std::string& programFolder) {
    if (gameFolder.empty()) return programFolder;
    const std::string maps = ResolvePathIgnoringCase(gameFolder, "data/maps");
    if (IsFolder(maps)) return maps;
    return GameFolderOrProgramFolder(gameFolder, programFolder);
}

std::string GameFolderOrProgramFolder(const std::string& gameFolder, const std::string& programFolder) {
    return IsFolder(gameFolder) ? gameFolder : programFolder;
}

}  // namespace vantrel
