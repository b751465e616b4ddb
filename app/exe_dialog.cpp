/*
 * Asks for the game's executable in a modal dialog and returns the folder it lies in, not the file
 * itself, as text that ends with a separator.
 */
#include "app/exe_dialog.h"

#include <QDir>
#include <QFileDialog>

#include "app/file_dialogs.h"
#include "app/file_paths.h"
#include "app/folder_rules.h"

namespace vantrel {

std::optional<std::string> AskForGameExecutable(QWidget* parent, const std::string& startFolder) {
    QFileDialog dialog(parent, "Open");
    dialog.setObjectName("ExecutableDialog");
    PrepareFileDialog(dialog, startFolder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({"Gta-vc.exe (*.exe)", "All Files (*.*)"});
    dialog.selectFile("gta-vc.exe");
    // Accepting without a file counts as a cancel, which also keeps constFirst below from being
    // called on an empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    // The system's own spelling (D:\Games\Game\ on Windows), as config.cfg keeps it.
    const QString chosen = QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
    return WithTrailingSeparator(FolderFromExePath(ToStdPath(chosen)));
}

}  // namespace vantrel
