#include "app/session_journal.h"

#include "app/file_paths.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>

#include <filesystem>
#include <string>

#include "app/messages.h"
#include "edit/journal.h"
#include "edit/path_document.h"
#include "model/recovery.h"
#include "model/user_data_folder.h"

namespace vantrel {

namespace {

constexpr char kJournalSuffix[] = ".vtj";
// A fresh journal is written beside its journal under this suffix, then renamed over it.
constexpr char kFreshSuffix[] = ".new";

// The lock of "a.vtj" is "a.vtj.lock", which the "*.vtj" filter in Start does not match.
std::unique_ptr<QLockFile> LockFor(const QString& journal) {
    auto lock = std::make_unique<QLockFile>(journal + ".lock");
    // Held for as long as its editor runs, however long: only a dead holder makes it stale.
    lock->setStaleLockTime(0);
    return lock;
}

// The start of a journal file, enough for its version.
QByteArray StartOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(64) : QByteArray();
}

}  // namespace

// The folder the recovery copies of interrupted saves share with vantrel-ipl.
QString RecoveryFolder() { return FromStdPath(RecoveryFolderIn(UserDataFolder())); }

bool TakeJournalLock(QLockFile& lock) {
    if (lock.tryLock(0)) return true;
    // Qt judges by the process ID and its program's name, which a new editor
    // may share with the dead one. The removal goes through only where no
    // process holds the file (its lock on Linux, its open handle on Windows).
    if (lock.error() != QLockFile::LockFailedError || !lock.removeStaleLockFile()) return false;
    return lock.tryLock(0);
}

SessionJournal::SessionJournal(QString folder, PathDocument& document)
    : folder_(std::move(folder)), document_(document) {}

SessionJournal::~SessionJournal() {
    document_.SetHistoryListener(nullptr);
    journal_.reset();
    writer_.reset();
    context_.reset();
    if (!path_.isEmpty()) QFile::remove(path_);
    if (lock_) lock_->unlock();
}

void SessionJournal::Flush() {
    if (writer_) writer_->Flush();
}

void SessionJournal::SetFile(const std::string& file) {
    file_ = file;
    if (journal_) journal_->SetFile(file);
}

void SessionJournal::Start(QWidget* parent) {
    parent_ = parent;
    QDir().mkpath(folder_);
    std::error_code ignored;
    std::filesystem::permissions(ToFileSystemPath(folder_), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, ignored);
    // What a fresh journal of an editor that is gone left half written.
    for (const QFileInfo& fresh :
         QDir(folder_).entryInfoList({QString("*") + kJournalSuffix + kFreshSuffix}, QDir::Files)) {
        const QString journal = fresh.filePath().chopped(int(sizeof kFreshSuffix - 1));
        std::unique_ptr<QLockFile> lock = LockFor(journal);
        if (TakeJournalLock(*lock)) QFile::remove(fresh.filePath());
    }
    // Newest first: the last editor that went down is the one the user remembers.
    const QFileInfoList journals =
        QDir(folder_).entryInfoList({QString("*") + kJournalSuffix}, QDir::Files, QDir::Time);
    for (const QFileInfo& found : journals) {
        std::unique_ptr<QLockFile> lock = LockFor(found.filePath());
        if (!TakeJournalLock(*lock)) continue;  // an editor that runs now
        if (!OfferRestore(found.filePath(), lock, parent)) continue;
        return;  // one network at a time: any older journal waits for a later start
    }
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
    Begin(path, file_);
}

bool SessionJournal::OfferRestore(const QString& path, std::unique_ptr<QLockFile>& lock, QWidget* parent) {
    if (journal::VersionOf(StartOf(path).toStdString()) == journal::Version::Unknown) {
        // Another editor's, newer most likely: it stays for that editor.
        QMessageBox::information(parent, QCoreApplication::applicationName(),
                                 QString("The recovery file %1 was written by another version of the editor, "
                                         "which this one cannot read. It is kept as it is.")
                                     .arg(QDir::toNativeSeparators(path)));
        lock->unlock();
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;  // left for a later start
    const QByteArray bytes = file.readAll();
    file.close();
    RecoveredSession session = RecoverJournal(std::string_view(bytes.constData(), bytes.size()));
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
        details += " Part of the recovery file is damaged: what was recorded there, and any change that "
                   "did not fit without it, is lost.";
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

    document_.RestoreSession(*session.network, session.selection, std::move(session.history));
    lock_ = std::move(lock);
    // Written afresh from what was restored: the damage, and any older version, are gone.
    Begin(path, session.file);
    if (restored) restored(session.file);
    // In place of the first start's hint: a Load now would replace what was restored.
    if (noted) {
        noted(QString("Restored %1 objects and %2 %3 of an editor that did not end properly; not yet written.")
                  .arg(session.network->objectCount)
                  .arg(session.steps)
                  .arg(session.steps == 1 ? "change" : "changes"));
    }
    return true;
}

void SessionJournal::Begin(const QString& path, const std::string& file) {
    path_ = path;
    file_ = file;
    context_ = std::make_unique<QObject>();
    QObject* context = context_.get();
    writer_ = std::make_unique<JournalWriter>(ToFileSystemPath(path), [this, context](const std::string& failure) {
        // From the writer's thread: handled on the editor's. The context goes after the writer, and
        // a call it has not delivered yet goes with it.
        QMetaObject::invokeMethod(
            context, [this, failure = QString::fromStdString(failure)] { WriteFailed(failure); },
            Qt::QueuedConnection);
    });
    JournalWriter::KeepPrivate(ToFileSystemPath(path + ".lock"));
    journal_ = std::make_unique<HistoryJournal>(*writer_, document_, file);
    journal_->StartAfresh();
    document_.SetHistoryListener(journal_.get());
    writer_->Flush();  // on disk before the editing starts
}

void SessionJournal::WriteFailed(const QString& failure) {
    if (failure.isEmpty()) {
        if (noted) noted("The recovery file is written again: changes are kept for a restore after a crash.");
        return;
    }
    // Nothing more goes after a record cut short: a fresh journal of the network as it stands replaces it
    // once the disk takes it.
    if (writer_->NeedsRestart()) journal_->StartAfresh();
    const QString note = QString("The recovery file could not be written (%1): a crash now would lose the "
                                 "changes since. It is written afresh as soon as the disk takes it.")
                             .arg(failure);
    if (noted) noted(note);
    if (failureShown_) return;
    failureShown_ = true;
    // Not modal: the editing goes on, whatever gesture is under way.
    auto* box = new QMessageBox(QMessageBox::Warning, QCoreApplication::applicationName(),
                                QString("The recovery file %1 could not be written: %2.")
                                    .arg(QDir::toNativeSeparators(path_), failure),
                                QMessageBox::Ok, parent_);
    box->setObjectName("JournalFailure");
    box->setInformativeText("The editor goes on, and writes the recovery file afresh as soon as the disk takes "
                            "it. Until then a crash would lose the changes made since.");
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}

}  // namespace vantrel
