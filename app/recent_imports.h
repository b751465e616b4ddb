// Files used lately, newest first, kept in the settings between runs and
// offered again in a menu: File > Recent Imports and Tools > Recent Scripts.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QMenu;

namespace vantrel {

// One list: its setting key and the texts of its menu.
struct RecentFileList {
    const char* key;
    const char* none;   // the disabled item of an empty list
    const char* clear;  // the item that empties it
};

inline constexpr int kMaxRecentFiles = 8;
inline constexpr RecentFileList kRecentImports{"File/RecentImports", "No Recent Imports", "Clear Recent Imports"};
inline constexpr RecentFileList kRecentScripts{"Tools/RecentScripts", "No Recent Scripts", "Clear Recent Scripts"};

QStringList RecentFiles(const RecentFileList& list);
// Puts `path` first, once, and forgets the oldest beyond the bound.
void AddRecentFile(const RecentFileList& list, const QString& path);
void ClearRecentFiles(const RecentFileList& list);
// Fills `menu` with the list's files (or its disabled "none" item) and its
// Clear item; choosing a file calls `open` with its path.
void FillRecentFilesMenu(const RecentFileList& list, QMenu& menu, const std::function<void(const QString&)>& open);

inline constexpr int kMaxRecentImports = kMaxRecentFiles;
inline QStringList RecentImports() { return RecentFiles(kRecentImports); }
inline void AddRecentImport(const QString& path) { AddRecentFile(kRecentImports, path); }
inline void ClearRecentImports() { ClearRecentFiles(kRecentImports); }
inline void FillRecentImportsMenu(QMenu& menu, const std::function<void(const QString&)>& import) {
    FillRecentFilesMenu(kRecentImports, menu, import);
}

}  // namespace vantrel
