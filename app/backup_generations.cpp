#include "app/backup_generations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <string>
#include <tuple>
#include <vector>

#include "app/file_paths.h"
#include "model/ipl_reader.h"
#include "model/recovery.h"

namespace vantrel {

namespace {

constexpr char kGenerationsKey[] = "Backups/Generations";
constexpr char kDateFormat[] = "yyyy-MM-dd";
constexpr char kTimeFormat[] = "HHmmss";

// NAME.STAMP.SUFFIX, the stamp in UTC with a Z (older editors wrote local
// time without one), and -N after it for a second one in the same second.
QRegularExpression GenerationPattern(const QFileInfo& file) {
    const QString suffix = file.suffix().isEmpty() ? QString() : "\\." + QRegularExpression::escape(file.suffix());
    return QRegularExpression("^" + QRegularExpression::escape(file.completeBaseName()) +
                              "\\.(\\d{4}-\\d\\d-\\d\\d)T(\\d{6})(Z?)(?:-(\\d+))?" + suffix + "$");
}

// Must stay in step with GenerationPattern, or new generations would not be found and never
// dropped. The first of a second carries no number, so numbering starts at -2.
QString GenerationName(const QFileInfo& file, const QString& stamp, int repeat) {
    QString name = file.completeBaseName() + "." + stamp;
    if (repeat > 1) name += QString("-%1").arg(repeat);
    if (!file.suffix().isEmpty()) name += "." + file.suffix();
    return name;
}

struct Generation {
    qint64 made;  // milliseconds since the epoch, from the stamp
    int repeat;
    QString name;
    bool operator<(const Generation& other) const {
        return std::tie(made, repeat, name) < std::tie(other.made, other.repeat, other.name);
    }
};

// The generations in the folder of `path`, by the time they were made.
std::vector<Generation> GenerationsByTime(const QString& path) {
    const QFileInfo file(path);
    const QRegularExpression pattern = GenerationPattern(file);
    std::vector<Generation> found;
    const QStringList entries = QDir(BackupFolderOf(path)).entryList(QDir::Files | QDir::Hidden);
    for (const QString& name : entries) {
        const QRegularExpressionMatch m = pattern.match(name);
        if (!m.hasMatch()) continue;
        const QDate date = QDate::fromString(m.captured(1), kDateFormat);
        const QTime time = QTime::fromString(m.captured(2), kTimeFormat);
        QDateTime made(date, time, m.captured(3).isEmpty() ? Qt::LocalTime : Qt::UTC);
        // A local time that never was (the hour skipped in spring) reads as UTC.
        if (!made.isValid()) made = QDateTime(date, time, Qt::UTC);
        const int repeat = m.captured(4).isEmpty() ? 1 : m.captured(4).toInt();
        found.push_back({made.toMSecsSinceEpoch(), repeat, name});
    }
    std::sort(found.begin(), found.end());
    return found;
}

// A name is taken by anything there, a link leading nowhere too.
bool NameTaken(const QString& path) {
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

bool SaveCopy(const std::string& bytes, const QString& to, const QString& modeOf, QString& error) {
    std::string why;
    if (SaveCopyAt(ToStdPath(to), bytes, ToStdPath(modeOf), why)) return true;
    error = FromStdPath(why);
    return false;
}

#ifndef _WIN32
// The folder is open to whom the file is: its read bits each with their
// search bit. Windows has no such bits to carry over.
QFile::Permissions FolderPermissionsFor(const QFileInfo& file) {
    const QFile::Permissions bits = file.permissions();
    QFile::Permissions folder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    if (bits & QFile::ReadGroup) folder |= QFile::ReadGroup | QFile::ExeGroup;
    if (bits & QFile::WriteGroup) folder |= QFile::WriteGroup;
    if (bits & QFile::ReadOther) folder |= QFile::ReadOther | QFile::ExeOther;
    if (bits & QFile::WriteOther) folder |= QFile::WriteOther;
    return folder;
}
#endif

// A folder an older editor made wider than the file is narrowed, where we may.
void NarrowFolder(const QString& folder, const QFileInfo& file) {
#ifndef _WIN32
    const QFile::Permissions userBits = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
    const QFile::Permissions now = QFileInfo(folder).permissions() & ~userBits;
    const QFile::Permissions allowed = FolderPermissionsFor(file);
    if ((now & ~allowed) != QFile::Permissions()) QFile::setPermissions(folder, now & allowed);
#else
    (void)folder;
    (void)file;
#endif
}

// False, with the system's reason, when the folder could not be made.
bool MakeFolder(const QString& folder, const QFileInfo& file, QString& reason) {
#ifndef _WIN32
    if (QDir().mkdir(folder, FolderPermissionsFor(file))) return true;
    reason = QString::fromStdString(std::generic_category().message(errno));
#else
    (void)file;
    if (QDir().mkdir(folder)) return true;
    reason = qt_error_string();  // the system's last error
#endif
    return false;
}

// Makes the backups folder for `file`. A link or anything else but a folder at
// its name is no folder of ours: a link is replaced as a name, never followed.
bool MakeBackupFolder(const QString& folder, const QFileInfo& file, bool& made, QString& error) {
    const QFileInfo info(folder);
    const QString shown = QDir::toNativeSeparators(folder);
    made = false;
    if (info.isSymLink()) {
        if (!QFile::remove(folder)) {
            error = QString("Cannot make the folder %1: the link there cannot be removed.").arg(shown);
            return false;
        }
    } else if (info.isDir()) {
        NarrowFolder(folder, file);
        return true;
    } else if (info.exists()) {
        error = QString("Cannot make the folder %1: a file of that name is in the way.").arg(shown);
        return false;
    }
    QString reason;
    made = MakeFolder(folder, file, reason);
    if (!made) error = QString("Cannot make the folder %1: %2.").arg(shown, reason);
    return made;
}

}  // namespace

int BackupGenerationsSetting() {
    // A stored value that is not a number reads as 0 and is raised to 1.
    const int n = QSettings().value(kGenerationsKey, kDefaultBackupGenerations).toInt();
    return std::clamp(n, 1, kMaxBackupGenerations);
}

void SetBackupGenerationsSetting(int generations) {
    QSettings().setValue(kGenerationsKey, std::clamp(generations, 1, kMaxBackupGenerations));
}

QString BackupFolderOf(const QString& path) { return path + ".backups"; }

QStringList BackupGenerations(const QString& path) {
    QStringList names;
    for (const Generation& g : GenerationsByTime(path)) names << g.name;
    return names;
}

QString BackupStamp(const QDateTime& now) { return now.toUTC().toString("yyyy-MM-ddTHHmmss") + "Z"; }

bool BackupKeeper::Keep(const QString& path, int keep, const QDateTime& now, QString& error) {
    const QFileInfo file(path);
    if (!file.exists()) return true;  // nothing to keep
    std::string bytes, why;
    if (!ReadFileBytes(ToStdPath(path), bytes, why)) {
        error = FromStdPath(why);
        return false;
    }

    // Either both copies are made or neither: a failure leaves the folder as it was.
    const QString folder = BackupFolderOf(path);
    bool folderMade = false;
    if (!MakeBackupFolder(folder, file, folderMade, error)) return false;
    const auto undoFolder = [&] {
        if (folderMade) QDir().rmdir(folder);
    };
    const QString stamp = BackupStamp(now);
    QString name;
    for (int repeat = 1; name.isEmpty() || NameTaken(folder + "/" + name); ++repeat) {
        name = GenerationName(file, stamp, repeat);
    }
    // In the system's spelling, as the message of a failure shows it.
    if (!SaveCopy(bytes, QDir::toNativeSeparators(folder + "/" + name), path, error)) {
        undoFolder();
        return false;
    }
    if (!SaveCopy(bytes, path + ".bak", path, error)) {
        QFile::remove(folder + "/" + name);
        undoFolder();
        return false;
    }
    QStringList& made = madeThisRun_[folder];
    made << name;

    // Oldest first: earlier runs' generations by their stamps, then this
    // run's in the order it made them, so that a clock put back can never
    // make the newest copies look the oldest.
    QStringList order;
    for (const Generation& g : GenerationsByTime(path)) {
        if (!made.contains(g.name)) order << g.name;
    }
    for (const QString& mine : made) {
        if (NameTaken(folder + "/" + mine)) order << mine;
    }
    const qsizetype drop = order.size() - std::max(keep, 1);
    for (qsizetype i = 0; i < drop; ++i) {
        if (order[i] != made.constFirst()) QFile::remove(folder + "/" + order[i]);
    }
    return true;
}

}  // namespace vantrel
