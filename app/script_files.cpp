/*
 * Builds the scripts folder's path and lists its .lua files as absolute paths, sorted by name
 * without regard to case.
 */
#include "app/script_files.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QSettings>

#include "app/file_paths.h"
#include "app/folder_rules.h"
#include "model/user_data_folder.h"

namespace vantrel {

QString ScriptsFolder() {
    const std::string data = UserDataFolder();
    return data.empty() ? QString() : FromStdPath(data) + "/scripts";
}

QStringList ScriptsIn(const QString& folder) {
    // QDir takes an empty path for the current directory, which would be listed instead.
    if (folder.isEmpty()) return {};
    const QDir dir(folder);
    QStringList scripts;
    const QFileInfoList files =
        dir.entryInfoList({"*.lua"}, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& file : files) scripts.append(file.absoluteFilePath());
    return scripts;
}

}  // namespace vantrel
