#include "app/script_files.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QSettings>

#include "app/file_paths.h"
#include "app/folder_rules.h"
#include "model/user_data_folder.h"

namespace vantrel {

namespace {
constexpr char kRecentKey[] = "Tools/RecentScripts";
}

QStringList RecentScripts() { return QSettings().value(kRecentKey).toStringList(); }

// One entry a file: Qt's spelling of the path, and on Windows whatever the
// letter case.
void AddRecentScript(const QString& path) {
    const QString clean = QDir::cleanPath(path);
    const Qt::CaseSensitivity names = kFileNamesIgnoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
    QStringList recent = RecentScripts();
    recent.removeIf([&](const QString& seen) { return seen.compare(clean, names) == 0; });
    recent.prepend(clean);
    while (recent.size() > kMaxRecentScripts) recent.removeLast();
    QSettings().setValue(kRecentKey, recent);
}

void ClearRecentScripts() { QSettings().remove(kRecentKey); }

void FillRecentScriptsMenu(QMenu& menu, const std::function<void(const QString&)>& run) {
    menu.clear();
    const QStringList recent = RecentScripts();
    int number = 0;
    for (const QString& path : recent) {
        // &1 to &8: the keys of the menu's items.
        QString text = QDir::toNativeSeparators(path);
        text.replace("&", "&&");
        QAction* item = menu.addAction(QString("&%1 %2").arg(++number).arg(text));
        item->setData(path);
        QObject::connect(item, &QAction::triggered, &menu, [run, path] { run(path); });
    }
    if (recent.isEmpty()) menu.addAction("No Recent Scripts")->setEnabled(false);
    menu.addSeparator();
    QAction* clear = menu.addAction("Clear Recent Scripts");
    clear->setEnabled(!recent.isEmpty());
    QObject::connect(clear, &QAction::triggered, &menu, [] { ClearRecentScripts(); });
}

QString ScriptsFolder() {
    const std::string data = UserDataFolder();
    return data.empty() ? QString() : FromStdPath(data) + "/scripts";
}

QStringList ScriptsIn(const QString& folder) {
    if (folder.isEmpty()) return {};
    const QDir dir(folder);
    QStringList scripts;
    const QFileInfoList files =
        dir.entryInfoList({"*.lua"}, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& file : files) scripts.append(file.absoluteFilePath());
    return scripts;
}

}  // namespace vantrel
