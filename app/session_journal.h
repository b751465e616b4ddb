// Crash recovery for the shell: the document's recovery journal in the
// user's data folder, one file per running editor (each held by a lock
// file, so that two editors never share one), offered back at the next start
// when an editor ended without closing, and removed when the editor ends
// cleanly or the user discards it. The folder and its files are for their
// owner alone. A journal of a version this editor cannot read stays as it is.
#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <string>

class QLockFile;
class QObject;
class QWidget;

namespace vantrel {

class HistoryJournal;
class JournalWriter;
class PathDocument;

// Where the journals go: a folder in the user's data folder.
QString RecoveryFolder();

// Takes `lock` unless another running editor holds it. A lock left by an
// editor that is gone is taken over even when it names a process ID now in
// use (this editor's own, or another program's): the holder's lock on the
// file itself, which the system ends with its process, tells.
bool TakeJournalLock(QLockFile& lock);

class SessionJournal {
public:
    // Journals `document`'s steps into `folder`; nothing happens before Start.
    SessionJournal(QString folder, PathDocument& document);
    // The editor ends cleanly: the journal is removed.
    ~SessionJournal();
    SessionJournal(const SessionJournal&) = delete;
    SessionJournal& operator=(const SessionJournal&) = delete;

    // Offers to restore the newest journal that no running editor holds
    // (questions over `parent`), then journals every step from here on.
    // Never fails the start: without a journal the editor runs on, having said so.
    void Start(QWidget* parent);

    // The file the network now stands for (UTF-8, empty for none), kept for a restore.
    void SetFile(const std::string& file);
    // Told, after a restore, the file the restored network stood for.
    std::function<void(const std::string& file)> restored;
    // Told a short note for the status bar: a write of the journal failed, or goes on again.
    std::function<void(const QString& note)> noted;

    // The journal being written, or empty.
    QString Path() const { return path_; }
    // Waits until every step so far is in the file (tests, and before a deliberate end).
    void Flush();

private:
    // True when the user restored `path`; the journal then goes on in it.
    bool OfferRestore(const QString& path, std::unique_ptr<QLockFile>& lock, QWidget* parent);
    void Begin(const QString& path, const std::string& file);
    // On the editor's thread: what the writer told.
    void WriteFailed(const QString& failure);

    QString folder_;
    PathDocument& document_;
    QWidget* parent_ = nullptr;
    QString path_;
    std::string file_;
    bool failureShown_ = false;
    std::unique_ptr<QLockFile> lock_;
    std::unique_ptr<QObject> context_;  // what the writer's news is delivered through; outlives the writer
    std::unique_ptr<JournalWriter> writer_;
    std::unique_ptr<HistoryJournal> journal_;
};

}  // namespace vantrel
