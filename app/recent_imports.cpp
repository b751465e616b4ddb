/*
 * Keeps short lists of paths in the settings and builds menus from them. No list is held in
 * memory: each call reads the setting anew, so a menu shows what was stored when it was last
 * filled and must be filled again after a file is added or the list is cleared.
 */
#include "app/recent_imports.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QSettings>

#include "app/folder_rules.h"

namespace vantrel {

QStringList RecentFiles(const RecentFileList& list) { return QSettings().value(list.key).toStringList(); }

// One entry a file: Qt's spelling of the path, and on Windows whatever the
// letter case.
void AddRecentFile(const RecentFileList& list, const QString& path) {
    const QString clean = QDir::cleanPath(path);
    const Qt::CaseSensitivity names = kFileNamesIgnoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
    QStringList recent = RecentFiles(list);
    // Removed before the prepend, so a file used again moves up: A, B, C and then C gives C, A, B.
    recent.removeIf([&](const QString& seen) { return seen.compare(clean, names) == 0; });
    recent.prepend(clean);
    while (recent.size() > kMaxRecentFiles) recent.removeLast();
    QSettings().setValue(list.key, recent);
}

void ClearRecentFiles(const RecentFileList& list) { QSettings().remove(list.key); }

void FillRecentFilesMenu(const RecentFileList& list, QMenu& menu, const std::function<void(const QString&)>& open) {
    menu.clear();
    const QStringList recent = RecentFiles(list);
    int number = 0;
    for (const QString& path : recent) {
        // &1 to &8: the keys of the menu's items.
        QString text = QDir::toNativeSeparators(path);
        // A single & would be read as a shortcut mark and vanish from the shown path.
        text.replace("&", "&&");
        QAction* item = menu.addAction(QString("&%1 %2").arg(++number).arg(text));
        item->setData(path);
        QObject::connect(item, &QAction::triggered, &menu, [open, path] { open(path); });
    }
    if (recent.isEmpty()) menu.addAction(list.none)->setEnabled(false);
    menu.addSeparator();
    QAction* clear = menu.addAction(list.clear);
    clear->setEnabled(!recent.isEmpty());
    QObject::connect(clear, &QAction::triggered, &menu, [list] { ClearRecentFiles(list); });
}

}  // namespace vantrel
