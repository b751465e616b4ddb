#include "app/startup.h"

#include "app/recovery_offer.h"

#include <QCoreApplication>
#include <QDir>

#include "app/exe_dialog.h"
#include "app/folder_rules.h"
#include "app/game_config.h"
#include "app/messages.h"
#include "view/path_view.h"

namespace vantrel {

std::string ProgramFolderOfExecutable() {
    return WithTrailingSeparator(QDir::toNativeSeparators(QCoreApplication::applicationDirPath()).toStdString());
}

void SetCurrentFolder(const std::string& folder) {
    if (!folder.empty()) QDir::setCurrent(QString::fromStdString(folder));
}

void ReadGameFolder(PathView& view, QWidget* dialogParent) {
    if (std::optional<std::string> stored = ReadConfigFolder()) {
        view.gameFolder = *stored;
        return;
    }
    view.gameFolder = AskForGameExecutable(dialogParent).value_or(std::string());
    std::string error;
    if (!WriteConfigFolder(view.gameFolder, error)) {
        ShowProblem(dialogParent, QString("The game folder could not be stored in %1, so it will be asked for "
                                          "again at the next start.\n\n%2")
                                      .arg(kConfigFileName, QString::fromStdString(error)));
    }
}

void StartView(PathView& view, const std::string& programFolder, QWidget* dialogParent) {
    view.programFolder = programFolder;
    SetCurrentFolder(view.programFolder);
    ReadGameFolder(view, dialogParent);
    SetCurrentFolder(view.programFolder);
    view.OpenNodeEditor();
    OfferInterruptedSaves(dialogParent);
}

}  // namespace vantrel
