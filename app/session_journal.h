// Crash recovery for the shell: the document's recovery journal in the
// user's data folder, one file per running editor (each held by a lock
// file, so that two editors never share one), offered back at the next start
// when an editor ended without closing, and removed when the editor ends
// cleanly or the user discards it.
#pragma once

#include <QString>

#include <memory>

class QLockFile;
class QWidget;

namespace vantrel {

class HistoryJournal;
class JournalWriter;
class PathDocument;

// Where the journals go: a folder in the user's data folder.
QString RecoveryFolder();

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

    // The journal being written, or empty.
    QString Path() const { return path_; }
    // Waits until every step so far is in the file (tests, and before a deliberate end).
    void Flush();

private:
    // True when the user restored `path`; the journal then goes on in it
    // when it can.
    bool OfferRestore(const QString& path, std::unique_ptr<QLockFile>& lock, QWidget* parent);
    bool Begin(const QString& path, bool append, QWidget* parent);

    QString folder_;
    PathDocument& document_;
    QString path_;
    std::unique_ptr<QLockFile> lock_;
    std::unique_ptr<JournalWriter> writer_;
    std::unique_ptr<HistoryJournal> journal_;
};

}  // namespace vantrel
