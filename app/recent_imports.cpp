/*
 * Keeps the list in QSettings alone: each call reads it afresh, and adding or clearing writes it
 * straight back. A filled menu is a snapshot, so it must be filled again to show a later import or
 * a clear.
 */
#include "app/recent_imports.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QSettings>

#include "app/folder_rules.h"

namespace vantrel {

namespace {
constexpr char kRecentKey[] = "File/RecentImports";
}

QStringList RecentImports() { return QSettings().value(kRecentKey).toStringList(); }

// One entry a file: Qt's spelling of the path, and on Windows whatever the
// letter case.
void AddRecentImport(const QString& path) {
    const QString clean = QDir::cleanPath(path);
    const Qt::CaseSensitivity names = kFileNamesIgnoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
    QStringList recent = RecentImports();
    // Removing before prepending moves a known path to the front: adding the third of three
    // entries leaves three, with that one first.
    recent.removeIf([&](const QString& seen) { return seen.compare(clean, names) == 0; });
    recent.prepend(clean);
    while (recent.size() > kMaxRecentImports) recent.removeLast();
    QSettings().setValue(kRecentKey, recent);
}

void ClearRecentImports() { QSettings().remove(kRecentKey); }

void FillRecentImportsMenu(QMenu& menu, const std::function<void(const QString&)>& import) {
    menu.clear();
    const QStringList recent = RecentImports();
    int number = 0;
    for (const QString& path : recent) {
        // &1 to &8: the keys of the menu's items.
        QString text = QDir::toNativeSeparators(path);
        // A lone & would mark a shortcut key and vanish from the text, so R&D is passed as R&&D.
        text.replace("&", "&&");
        // The path is inserted last, so a %1 within it is not taken for a placeholder.
        QAction* item = menu.addAction(QString("&%1 %2").arg(++number).arg(text));
        item->setData(path);
        QObject::connect(item, &QAction::triggered, &menu, [import, path] { import(path); });
    }
    if (recent.isEmpty()) menu.addAction("No Recent Imports")->setEnabled(false);
    menu.addSeparator();
    QAction* clear = menu.addAction("Clear Recent Imports");
    clear->setEnabled(!recent.isEmpty());
    QObject::connect(clear, &QAction::triggered, &menu, [] { ClearRecentImports(); });
}

}  // namespace vantrel
