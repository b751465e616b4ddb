#include "app/backup_generations.h"

#include "app/recovery_offer.h"
#include "model/recovery.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <string>
#include <utility>
#include <vector>

#include "app/recovery_offer.h"
#include "model/ipl_reader.h"
#include "model/ipl_writer.h"
#include "model/recovery.h"

namespace vantrel {

namespace {

constexpr char kGenerationsKey[] = "Backups/Generations";
constexpr char kStampFormat[] = "yyyy-MM-ddTHHmmss";

// NAME.STAMP.SUFFIX, with -N after the stamp for a second one in the same second.
QRegularExpression GenerationPattern(const QFileInfo& file) {
    const QString suffix = file.suffix().isEmpty() ? QString() : "\\." + QRegularExpression::escape(file.suffix());
    return QRegularExpression("^" + QRegularExpression::escape(file.completeBaseName()) +
                              "\\.(\\d{4}-\\d\\d-\\d\\dT\\d{6})(?:-(\\d+))?" + suffix + "$");
}

QString GenerationName(const QFileInfo& file, const QString& stamp, int repeat) {
    QString name = file.completeBaseName() + "." + stamp;
    if (repeat > 1) name += QString("-%1").arg(repeat);
    if (!file.suffix().isEmpty()) name += "." + file.suffix();
    return name;
}

bool SaveCopy(const std::string& bytes, const QString& to, QString& error) {
    std::string why;
    if (SaveFile(to.toStdString(), bytes, UserDataFolder(), why)) return true;
    error = QString::fromStdString(why);
    return false;
}

}  // namespace

int BackupGenerationsSetting() {
    const int n = QSettings().value(kGenerationsKey, kDefaultBackupGenerations).toInt();
    return std::clamp(n, 1, kMaxBackupGenerations);
}

void SetBackupGenerationsSetting(int generations) {
    QSettings().setValue(kGenerationsKey, std::clamp(generations, 1, kMaxBackupGenerations));
}

QString BackupFolderOf(const QString& path) { return path + ".backups"; }

QStringList BackupGenerations(const QString& path) {
    const QFileInfo file(path);
    const QRegularExpression pattern = GenerationPattern(file);
    std::vector<std::pair<std::pair<QString, int>, QString>> found;
    const QStringList entries = QDir(BackupFolderOf(path)).entryList(QDir::Files | QDir::Hidden);
    for (const QString& name : entries) {
        const QRegularExpressionMatch m = pattern.match(name);
        if (!m.hasMatch()) continue;
        const int repeat = m.captured(2).isEmpty() ? 1 : m.captured(2).toInt();
        found.push_back({{m.captured(1), repeat}, name});
    }
    std::sort(found.begin(), found.end());
    QStringList names;
    for (const auto& f : found) names << f.second;
    return names;
}

bool BackupKeeper::Keep(const QString& path, int keep, const QDateTime& now, QString& error) {
    const QFileInfo file(path);
    if (!file.exists()) return true;  // nothing to keep
    std::string bytes, why;
    if (!ReadFileBytes(path.toStdString(), bytes, why)) {
        error = QString::fromStdString(why);
        return false;
    }

    // Either both copies are made or neither: a failure leaves the folder as it was.
    const QString folder = BackupFolderOf(path);
    const bool folderMade = !QFileInfo(folder).isDir();
    std::error_code made;
    std::filesystem::create_directories(std::filesystem::path(folder.toStdString()), made);
    if (made) {
        error = QString("Cannot make the folder %1: %2.")
                    .arg(QDir::toNativeSeparators(folder), QString::fromStdString(made.message()));
        return false;
    }
    const auto undoFolder = [&] {
        if (folderMade) QDir().rmdir(folder);
    };
    const QString stamp = now.toString(kStampFormat);
    QString name;
    for (int repeat = 1; name.isEmpty() || QFileInfo::exists(folder + "/" + name); ++repeat) {
        name = GenerationName(file, stamp, repeat);
    }
    // In the system's spelling, as the message of a failure shows it.
    if (!SaveCopy(bytes, QDir::toNativeSeparators(folder + "/" + name), error)) {
        undoFolder();
        return false;
    }
    if (!SaveCopy(bytes, path + ".bak", error)) {
        QFile::remove(folder + "/" + name);
        undoFolder();
        return false;
    }
    const QString first = firstOfRun_.emplace(folder, name).first->second;

    const QStringList generations = BackupGenerations(path);
    const qsizetype drop = generations.size() - std::max(keep, 1);
    for (qsizetype i = 0; i < drop; ++i) {
        if (generations[i] != first) QFile::remove(folder + "/" + generations[i]);
    }
    return true;
}

}  // namespace vantrel
