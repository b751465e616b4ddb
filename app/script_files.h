// Where the Tools menu finds scripts: the scripts run lately, newest first,
// kept in the settings between runs as File > Recent Imports keeps its own,
// and the scripts folder in the user's data folder, whose .lua files the
// menu lists.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QMenu;

namespace vantrel {

inline constexpr int kMaxRecentScripts = 8;

QStringList RecentScripts();
// Puts `path` first, once, and forgets the oldest beyond the bound.
void AddRecentScript(const QString& path);
void ClearRecentScripts();

// Fills `menu` with the recent scripts (or a disabled "No Recent Scripts")
// and a Clear item; choosing one calls `run` with its path.
void FillRecentScriptsMenu(QMenu& menu, const std::function<void(const QString&)>& run);

// The user's data folder's "scripts" (empty when the system names no data folder).
QString ScriptsFolder();
// The .lua files right in `folder`, by name; none while it is not there.
QStringList ScriptsIn(const QString& folder);

}  // namespace vantrel
