// Backups of the game's path file before it is replaced: paths.ipl.bak as
// always, and generations stamped in UTC in a folder beside it
// (data/maps/paths.ipl.backups/paths.2026-12-21T154300Z.ipl), of which the
// newest are kept up to a number the user sets. The first generation a run
// makes is the file the user started from: it stays while newer ones exist.
// Copies are written under their names, never through a link there, and are
// as private as the file they keep.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <map>

namespace vantrel {

// How many generations are kept when Options says nothing.
inline constexpr int kDefaultBackupGenerations = 20;
inline constexpr int kMaxBackupGenerations = 999;
// The number of generations kept, from the settings.
int BackupGenerationsSetting();
void SetBackupGenerationsSetting(int generations);

// PATH.backups: where the generations of the file at PATH go.
QString BackupFolderOf(const QString& path);
// The file names of PATH's generations in that folder, oldest first by the
// time in their names (UTC, or local time in older editors' names). Other
// files there are not generations and are left alone.
QStringList BackupGenerations(const QString& path);
// A generation's stamp for the moment `now`: 2026-12-21T154300Z.
QString BackupStamp(const QDateTime& now);

class BackupKeeper {
public:
    // Copies the file at `path`, when there is one, to PATH.bak and to a new
    // generation stamped `now`, then drops the oldest generations beyond
    // `keep` (but this run's first; this run's own count as newer than any
    // before it, whatever the clock says). False, with the reason in `error`,
    // when either copy cannot be made; dropping an old one may fail quietly.
    bool Keep(const QString& path, int keep, const QDateTime& now, QString& error);

private:
    std::map<QString, QStringList> madeThisRun_;  // backups folder: the generations this run made there, in order
};

}  // namespace vantrel
