/*
 * Keeps a file of the document's steps while the editor runs and uses leftover files to bring back
 * lost work. Start walks the old journals, and the first one restored either goes on as the
 * current journal or gives way to a new file. Begin opens the file and connects the chain: the
 * document reports to the history journal, which writes through the writer. A lock is taken before
 * a journal is read or written and is held until the file is closed or removed.
 */
#include "app/session_journal.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/messages.h"
#include "edit/journal.h"
#include "edit/path_document.h"

namespace vantrel {

namespace {

constexpr char kJournalSuffix[] = ".vtj";

// Append keeps the recorded steps of a restored journal; the other mode empties the file. Windows
// needs the wide call for paths outside the ANSI code page.
std::FILE* OpenJournalFile(const QString& path, bool append) {
#ifdef _WIN32
    return _wfopen(reinterpret_cast<const wchar_t*>(path.utf16()), append ? L"ab" : L"wb");
#else
    return std::fopen(QFile::encodeName(path).constData(), append ? "ab" : "wb");
#endif
}

std::filesystem::path FileSystemPath(const QString& path) {
#ifdef _WIN32
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

// The lock of "a.vtj" is "a.vtj.lock", which the "*.vtj" filter in Start does not match.
std::unique_ptr<QLockFile> LockFor(const QString& journal) {
    auto lock = std::make_unique<QLockFile>(journal + ".lock");
    // Held for as long as its editor runs, however long: only a dead holder makes it stale.
    lock->setStaleLockTime(0);
    return lock;
}

}  // namespace

QString RecoveryFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + "/recovery";
}

SessionJournal::SessionJournal(QString folder, PathDocument& document)
    : folder_(std::move(folder)), document_(document) {}

// The order matters: the document stops reporting first, then the journal goes before the writer
// it refers to, and the file is removed once the writer is gone. The lock goes last, so no other
// editor can take up the file meanwhile.
SessionJournal::~SessionJournal() {
    document_.SetHistoryListener(nullptr);
    journal_.reset();
    writer_.reset();
    if (!path_.isEmpty()) QFile::remove(path_);
    if (lock_) lock_->unlock();
}

void SessionJournal::Flush() {
    if (writer_) writer_->Flush();
}

void SessionJournal::Start(QWidget* parent) {
    QDir().mkpath(folder_);
    // Newest first: the last editor that went down is the one the user remembers.
    const QFileInfoList journals =
        QDir(folder_).entryInfoList({QString("*") + kJournalSuffix}, QDir::Files, QDir::Time);
    for (const QFileInfo& found : journals) {
        std::unique_ptr<QLockFile> lock = LockFor(found.filePath());
        // Zero means no waiting. A lock won here is released at the end of the pass unless
        // OfferRestore moves it into lock_.
        if (!lock->tryLock(0)) continue;  // an editor that runs now
        // False covers an unreadable file, one without work and one the user discarded; the next
        // older journal is then tried.
        if (!OfferRestore(found.filePath(), lock, parent)) continue;
        // One network at a time: any older journal waits for a later start.
        if (writer_) return;
        break;  // restored, but its journal could not go on: a new one starts from the restored network
    }
    // The process id separates editors that run together; the time keeps a reused id from meeting
    // an old file.
    const QString name = QString("session-%1-%2%3")
                             .arg(QCoreApplication::applicationPid())
                             .arg(QDateTime::currentDateTimeUtc().toString("yyyyMMddTHHmmsszzz"))
                             .arg(kJournalSuffix);
    const QString path = QDir(folder_).filePath(name);
    lock_ = LockFor(path);
    if (!lock_->tryLock(0)) {
        ShowProblem(parent, "The recovery file could not be locked, so changes will not be kept for a restore "
                            "after a crash.");
        lock_.reset();
        return;
    }
    Begin(path, false, parent);
}

bool SessionJournal::OfferRestore(const QString& path, std::unique_ptr<QLockFile>& lock, QWidget* parent) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;  // left for a later start
    const QByteArray bytes = file.readAll();
    file.close();
    RecoveredSession session = RecoverJournal(std::string_view(bytes.constData(), bytes.size()));
    // Removes the file while the lock is still held, so another editor cannot offer it in between.
    const auto forget = [&] {
        QFile::remove(path);
        lock->unlock();
    };
    if (!session.HasWork()) {
        if (session.damaged) {
            QMessageBox::information(parent, QCoreApplication::applicationName(),
                                     "A recovery file of an editor that did not end properly was damaged, and "
                                     "nothing in it could be restored.");
        }
        forget();
        return false;
    }

    QMessageBox box(QMessageBox::Question, QCoreApplication::applicationName(),
                    "The editor did not end properly last time. Restore the network, the selection and the undo "
                    "history as they were after the last recorded change?",
                    QMessageBox::NoButton, parent);
    box.setObjectName("RestoreQuestion");
    QString details = QString("%1 objects, %2 %3 recorded.")
                          .arg(session.network->objectCount)
                          .arg(session.steps)
                          .arg(session.steps == 1 ? "change" : "changes");
    if (session.damaged) {
        details += " The end of the recovery file is damaged: what was recorded after the last whole change "
                   "is lost.";
    }
    box.setInformativeText(details);
    QPushButton* restore = box.addButton("Restore", QMessageBox::AcceptRole);
    box.addButton(QMessageBox::Discard);
    box.setDefaultButton(restore);
    box.exec();
    if (box.clickedButton() != restore) {
        forget();
        return false;
    }

    // What could not be read is cut off, so that the journal goes on after its last whole step.
    std::error_code error;
    // With 5000 bytes of which 4200 are whole, the file is cut to 4200 and the next step is
    // appended there. Failure is reported through the error code, not thrown.
    std::filesystem::resize_file(FileSystemPath(path), session.wholeBytes, error);
    // Comes before Begin, which hands the journal the network and selection as they stand. No
    // listener is set yet, so the restore itself is not recorded as a step.
    document_.RestoreSession(*session.network, session.selection, std::move(session.history));
    // The caller's pointer is empty from here on, so the lock outlives the loop in Start.
    lock_ = std::move(lock);
    if (error || !Begin(path, true, parent)) {
        lock_->unlock();
        lock_.reset();
        // The work is already in the document, and Start writes it as the base of a new journal.
        // Left in place, the old file would be offered again.
        QFile::remove(path);
    }
    return true;
}

bool SessionJournal::Begin(const QString& path, bool append, QWidget* parent) {
    std::FILE* file = OpenJournalFile(path, append);
    if (!file) {
        ShowProblem(parent, QString("The recovery file %1 could not be written, so changes will not be kept for "
                                    "a restore after a crash.")
                                .arg(QDir::toNativeSeparators(path)));
        return false;
    }
    // A restored file already has its header and base, so both are written only to a new one.
    if (!append) std::fwrite(journal::Header().data(), 1, journal::Header().size(), file);
    path_ = path;
    writer_ = std::make_unique<JournalWriter>(file);
    journal_ = std::make_unique<HistoryJournal>(*writer_, document_.Network(), document_.CurrentSelection());
    if (!append) journal_->WriteBase();
    // Set after the base is written, so that the first step follows it in the file.
    document_.SetHistoryListener(journal_.get());
    return true;
}

}  // namespace vantrel
