// Crash recovery in the shell: a journal left by an editor that did not end
// is offered back at the start (Restore or Discard), a damaged one is read
// up to its last whole step and says so, a running editor's journal is left
// alone, and a clean end removes the editor's own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

#include <algorithm>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#endif

#include "app/session_journal.h"
#include "app/window_journal.h"
#include "edit/journal.h"
#include "edit/path_document.h"
#include "network_files.h"
#include "shell_fixture.h"

namespace vantrel::test {
namespace {

namespace fs = std::filesystem;

bool SameNetwork(const PathNetwork& a, const PathNetwork& b) {
    return a.objectCount == b.objectCount && std::memcmp(a.objects.data(), b.objects.data(), sizeof a.objects) == 0;
}

// An editor that went down without ending: its journal stays in `folder`,
// its lock (if any) names a process that is gone.
struct GoneEditor {
    PathDocument document;
    std::string file;  // the file its network stood for

    std::string Leave(const std::string& path, bool staleLock) {
        {
            JournalWriter writer(path);
            HistoryJournal journal(writer, document, file);
            journal.StartAfresh();
            document.SetHistoryListener(&journal);
            {
                CommandScope import(document, "Import");
                document.ReadSection(IplBytes({ObjectType::Car, ObjectType::Ped, ObjectType::Boat}),
                                     ReadRules::Import, nullptr);
            }
            document.SetSelection({2, 0});
            document.SetColumn(2, kFieldWideness, 5);
            document.SetObjectType(3, ObjectType::Car);
            document.SetHistoryListener(nullptr);
        }
        if (staleLock) {
            // A process that has ended: this test program, listing its tests.
            QProcess gone;
            gone.start(QCoreApplication::applicationFilePath(), {"--gtest_list_tests"});
            EXPECT_TRUE(gone.waitForStarted());
            const qint64 pid = gone.processId();
            gone.waitForFinished();
            WriteWhole(path + ".lock", std::to_string(pid) + "\nvantrel\n\n");
        }
        return ReadWhole(path);
    }

    // A lock as a dead editor of this very process ID would have left it:
    // written by Qt for this process, and then no longer held.
    static void LockAsThisProcess(const std::string& journal) {
        const QString path = QString::fromStdString(journal + ".lock");
        QLockFile own(path);
        ASSERT_TRUE(own.tryLock(0));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        file.close();
        own.unlock();
        WriteWhole(path.toStdString(), bytes.toStdString());
        ASSERT_TRUE(bytes.startsWith(QByteArray::number(QCoreApplication::applicationPid()) + '\n'));
    }
};

class RecoveryTest : public ShellFixture {
protected:
    QString Folder() const { return QString::fromStdString(recovery.Path()); }
    std::string Orphan() const { return recovery.File("session-1-20261221T120000000.vtj"); }
    std::vector<std::string> Journals() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(recovery.Root())) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    static ModalAnswers::Handler Answer(bool restore, QString* details = nullptr) {
        return [restore, details](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_TRUE(box);
            EXPECT_EQ(box->objectName(), "RestoreQuestion");
            if (details) *details = box->informativeText();
            for (QAbstractButton* b : box->buttons()) {
                if (b->text().remove('&') == (restore ? "Restore" : "Discard")) return b->click();
            }
            ADD_FAILURE() << "no such button";
            box->reject();
        };
    }

    TempFolder recovery;
    GoneEditor gone;
};

TEST_F(RecoveryTest, RestoreBringsBackTheNetworkTheSelectionAndTheUndoSteps) {
    gone.Leave(Orphan(), true);
    QString details;
    answers.Then(Answer(true, &details));
    {
        SessionJournal journal(Folder(), view().Document());
        journal.Start(frame.get());
        EXPECT_TRUE(details.contains("3 objects")) << details.toStdString();
        EXPECT_FALSE(details.contains("damaged")) << details.toStdString();
        EXPECT_TRUE(SameNetwork(view().Network(), gone.document.Network()));
        EXPECT_EQ(view().CurrentSelection().selectedObject, 0) << "the object type's change clears the selection";
        EXPECT_EQ(Rows().size(), 3u) << "the object list shows the restored network";
        EXPECT_TRUE(view().Document().Modified());
        EXPECT_EQ(QDir::cleanPath(journal.Path()), QDir::cleanPath(QString::fromStdString(Orphan())))
            << "the journal goes on where it was";

        // Undo steps back through the other editor's edits.
        for (const char* step : {"Object Type", "Column Value", "Import"}) {
            EXPECT_EQ(view().Document().UndoName(), step);
            workspace().Undo();
        }
        EXPECT_EQ(view().Network().objectCount, 0);
        workspace().Redo();
        journal.Flush();
        const RecoveredSession again = RecoverJournal(ReadWhole(Orphan()));
        EXPECT_FALSE(again.damaged);
        EXPECT_TRUE(SameNetwork(*again.network, view().Network())) << "undo and redo are journalled too";
    }
    EXPECT_EQ(Journals(), std::vector<std::string>{}) << "a clean end removes the journal and its lock";
}

TEST_F(RecoveryTest, DiscardStartsCleanAndRemovesTheJournal) {
    gone.Leave(Orphan(), false);
    answers.Then(Answer(false));
    SessionJournal journal(Folder(), view().Document());
    journal.Start(frame.get());
    EXPECT_EQ(view().Network().objectCount, 0);
    EXPECT_FALSE(fs::exists(Orphan()));
    EXPECT_NE(QDir::cleanPath(journal.Path()), QDir::cleanPath(QString::fromStdString(Orphan())));
    EXPECT_TRUE(QFile::exists(journal.Path())) << "a journal of its own";
}

// The kill came in the middle of the last step: the steps before it come back, and the question says so.
TEST_F(RecoveryTest, ADamagedJournalRestoresUpToItsLastWholeStepAndSaysSo) {
    const std::string whole = gone.Leave(Orphan(), true);
    WriteWhole(Orphan(), whole.substr(0, whole.size() - 30));
    gone.document.Undo();  // the object type's change is what was cut
    QString details;
    answers.Then(Answer(true, &details));
    SessionJournal journal(Folder(), view().Document());
    journal.Start(frame.get());
    EXPECT_TRUE(details.contains("damaged")) << details.toStdString();
    EXPECT_TRUE(SameNetwork(view().Network(), gone.document.Network()));
    EXPECT_EQ(view().Document().UndoName(), "Column Value");
    // The cut end is gone, so what comes next is read back after the whole steps.
    view().Document().SetColumn(1, kFieldFlag3, 2);
    journal.Flush();
    const RecoveredSession again = RecoverJournal(ReadWhole(Orphan()));
    EXPECT_FALSE(again.damaged);
    EXPECT_TRUE(SameNetwork(*again.network, view().Network()));
}

TEST_F(RecoveryTest, AJournalWithNothingReadableSaysSoAndTheEditorStarts) {
    WriteWhole(Orphan(), "not a journal at all");
    QString text;
    answers.Then(ReadMessage(nullptr, &text));
    SessionJournal journal(Folder(), view().Document());
    journal.Start(frame.get());
    EXPECT_TRUE(text.contains("damaged")) << text.toStdString();
    EXPECT_FALSE(fs::exists(Orphan()));
    EXPECT_TRUE(QFile::exists(journal.Path()));
}

// An editor that recorded nothing left nothing to offer: its journal goes without a word.
TEST_F(RecoveryTest, AJournalOfNoStepsIsRemovedWithoutAWord) {
    WriteWhole(Orphan(), std::string(journal::Header()) + journal::BaseRecord(PathNetwork{}, {}));
    SessionJournal journal(Folder(), view().Document());
    journal.Start(frame.get());
    EXPECT_FALSE(fs::exists(Orphan()));
    EXPECT_EQ(Journals().size(), 2u) << "its own journal and lock";
}

// Two editors at once: each writes its own journal, and neither offers the other's.
TEST_F(RecoveryTest, TwoRunningEditorsKeepSeparateJournals) {
    PathDocument second;
    SessionJournal first(Folder(), view().Document());
    first.Start(frame.get());
    SetNetwork(*MakeNetwork({ObjectType::Car}));
    SessionJournal other(Folder(), second);
    other.Start(frame.get());  // no question: the first editor's journal is held
    EXPECT_NE(first.Path(), other.Path());
    second.Rewrite([](PathNetwork& net, Selection&) { net = *MakeNetwork({ObjectType::Boat, ObjectType::Boat}); });
    first.Flush();
    other.Flush();
    EXPECT_EQ(RecoverJournal(ReadWhole(first.Path().toStdString())).network->objectCount, 1);
    EXPECT_EQ(RecoverJournal(ReadWhole(other.Path().toStdString())).network->objectCount, 2);
}

// The restore through the real window: the title names the file the
// network came from, marked as changed, and the status bar says what came
// back instead of inviting a Load that would replace it.
TEST_F(RecoveryTest, AfterARestoreTheTitleNamesTheFileAndTheStatusBarInvitesNoLoad) {
    gone.file = game.File("data/maps/paths.ipl");
    WriteWhole(gone.file, IplBytes({ObjectType::Car}));
    frame->HintFirstStep();
    ASSERT_TRUE(frame->statusBar()->currentMessage().contains("File > Load"));
    gone.Leave(Orphan(), true);
    answers.Then(Answer(true));
    SessionJournal journal(Folder(), view().Document());
    ConnectJournal(journal, *frame);
    journal.Start(frame.get());
    ASSERT_TRUE(SameNetwork(view().Network(), gone.document.Network()));
    const QString native = QDir::toNativeSeparators(QString::fromStdString(gone.file));
    EXPECT_TRUE(frame->windowTitle().startsWith(native + "[*]")) << frame->windowTitle().toStdString();
    EXPECT_TRUE(frame->isWindowModified());
    const QString note = frame->statusBar()->currentMessage();
    EXPECT_FALSE(note.contains("Load")) << note.toStdString();
    EXPECT_TRUE(note.contains("Restored 3 objects")) << note.toStdString();
    // The journal written afresh keeps the file for the next restore.
    journal.Flush();
    EXPECT_EQ(RecoverJournal(ReadWhole(Orphan())).file, gone.file);
}

// An editor of this process ID went down (Wine hands the same low IDs out
// again at once, and Windows reuses them too): its journal is offered all the same.
TEST_F(RecoveryTest, AJournalWhoseLockNamesThisProcessIsOffered) {
    gone.Leave(Orphan(), false);
    GoneEditor::LockAsThisProcess(Orphan());
    if (HasFatalFailure()) return;
    answers.Then(Answer(true));
    SessionJournal journal(Folder(), view().Document());
    journal.Start(frame.get());
    EXPECT_TRUE(SameNetwork(view().Network(), gone.document.Network()));
    EXPECT_EQ(QDir::cleanPath(journal.Path()), QDir::cleanPath(QString::fromStdString(Orphan())));
}

// A newer editor's journal: this one cannot read it, says so and leaves it, at every start.
TEST_F(RecoveryTest, AJournalOfAnUnknownVersionIsLeftAsItIs) {
    const std::string newer = "VANTREL JOURNAL 3\r\n" + std::string(200, '\x7F');
    WriteWhole(Orphan(), newer);
    for (int start = 0; start < 2; ++start) {
        QString text;
        answers.Then(ReadMessage(nullptr, &text));
        SessionJournal journal(Folder(), view().Document());
        journal.Start(frame.get());
        EXPECT_TRUE(text.contains("another version")) << text.toStdString();
        EXPECT_EQ(ReadWhole(Orphan()), newer) << "start " << start;
        EXPECT_NE(QDir::cleanPath(journal.Path()), QDir::cleanPath(QString::fromStdString(Orphan())));
    }
}

#ifndef _WIN32
TEST_F(RecoveryTest, TheJournalsFolderAndFilesAreTheOwnersAlone) {
    const mode_t mask = ::umask(022);
    SessionJournal journal(Folder(), view().Document());
    journal.Start(frame.get());
    ::umask(mask);
    const struct {
        QString path;
        unsigned mode;
    } files[] = {{Folder(), 0700}, {journal.Path(), 0600}, {journal.Path() + ".lock", 0600}};
    for (const auto& f : files) {
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(f.path).constData(), &info), 0) << f.path.toStdString();
        EXPECT_EQ(info.st_mode & 0777, f.mode) << f.path.toStdString();
    }
}

// A write that fails (the file size limit standing in for a full disk) is
// shown once, with its reason, in a window and in the status bar; once the
// disk takes writes again the journal holds every step.
TEST_F(RecoveryTest, AFailedWriteOfTheJournalIsShownOnceAndTheJournalRecovers) {
    SessionJournal journal(Folder(), view().Document());
    ConnectJournal(journal, *frame);
    journal.Start(frame.get());
    SetNetwork(*MakeNetwork({ObjectType::Car, ObjectType::Ped}));
    journal.Flush();
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit full = saved;
    full.rlim_cur = QFileInfo(journal.Path()).size() + 100;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &full), 0);
    const auto boxes = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "JournalFailure" && w->isVisible()) ++n;
        return n;
    };
    const QString reason = QString::fromStdString(std::generic_category().message(EFBIG));
    view().Document().SetColumn(1, kFieldWideness, 3);
    journal.Flush();
    QTRY_COMPARE(boxes(), 1);
    view().Document().SetColumn(2, kFieldWideness, 4);
    journal.Flush();
    QTest::qWait(50);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_EQ(boxes(), 1) << "shown once";
    EXPECT_TRUE(frame->statusBar()->currentMessage().contains(reason)) << frame->statusBar()->currentMessage().toStdString();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->objectName() == "JournalFailure") {
            EXPECT_TRUE(box->text().contains(reason)) << box->text().toStdString();
            box->close();
        }
    }

    view().Document().SetColumn(1, kFieldFlag3, 1);
    journal.Flush();
    QTRY_VERIFY(frame->statusBar()->currentMessage().contains("written again"));
    const RecoveredSession r = RecoverJournal(ReadWhole(journal.Path().toStdString()));
    EXPECT_FALSE(r.damaged);
    EXPECT_TRUE(SameNetwork(*r.network, view().Network())) << "every step, the failed ones too";
}
#endif

}  // namespace
}  // namespace vantrel::test
