// The files imported lately, newest first, kept in the settings between runs
// and offered again in File > Recent Imports.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QMenu;

namespace vantrel {

inline constexpr int kMaxRecentImports = 8;

QStringList RecentImports();
// Puts `path` first, once, and forgets the oldest beyond the bound.
void AddRecentImport(const QString& path);
void ClearRecentImports();

// Fills `menu` with the recent imports (or a disabled "No Recent Imports")
// and a Clear item; choosing a file calls `import` with its path.
void FillRecentImportsMenu(QMenu& menu, const std::function<void(const QString&)>& import);

}  // namespace vantrel
