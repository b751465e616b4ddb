// Where the Tools menu finds scripts: the scripts run lately, newest first,
// kept in the settings between runs as File > Recent Imports keeps its own,
// and the scripts folder in the user's data folder, whose .lua files the
// menu lists.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

#include "app/recent_imports.h"

class QMenu;

namespace vantrel {

inline constexpr int kMaxRecentScripts = kMaxRecentFiles;
inline QStringList RecentScripts() { return RecentFiles(kRecentScripts); }
inline void AddRecentScript(const QString& path) { AddRecentFile(kRecentScripts, path); }
inline void ClearRecentScripts() { ClearRecentFiles(kRecentScripts); }
inline void FillRecentScriptsMenu(QMenu& menu, const std::function<void(const QString&)>& run) {
    FillRecentFilesMenu(kRecentScripts, menu, run);
}

// The user's data folder's "scripts" (empty when the system names no data folder).
QString ScriptsFolder();
// The .lua files right in `folder`, by name; none while it is not there.
QStringList ScriptsIn(const QString& folder);

}  // namespace vantrel
