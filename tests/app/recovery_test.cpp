// Crash recovery in the shell: a journal left by an editor that did not end
// is offered back at the start (Restore or Discard), a damaged one is read
// up to its last whole step and says so, a running editor's journal is left
// alone, and a clean end removes the editor's own.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>

#include <algorithm>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "app/session_journal.h"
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

}  // namespace
}  // namespace vantrel::test
