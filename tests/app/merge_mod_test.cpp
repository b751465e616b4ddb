// File > Merge Mod... in the real window, under a window manager: the game's
// file loaded as OURS, BASE and THEIRS chosen in the file dialogs, the
// dialog's conflicts flipped through its buttons, Apply as one undo step
// with the merged differences on the map, Undo back to OURS bit for bit;
// Cancel changes nothing.
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>

#include <cstring>
#include <memory>
#include <string>

#include "app/command_ids.h"
#include "app/differences_panel.h"
#include "app/merge_mod_dialog.h"
#include "model/ipl_writer.h"
#include "shell_fixture.h"
#include "tests/support/event_wait.h"

namespace vantrel::test {
namespace {

PathNode Node(float kind, float next, float x, float y, float wideness) {
    return PathNode{kind, next, 0, x, y, 0, wideness, 1, 1, 2, 0, 1};
}

// Three roads, each with values of its own.
std::unique_ptr<PathNetwork> BaseNetwork() {
    // Road g starts at x 100 * g and ends 20 further on, so node 1 of road 2 lies at x 220, the
    // base value the conflict list shows later.
    auto net = std::make_unique<PathNetwork>();
    for (int g = 1; g <= 3; ++g) {
        net->objects[g].type = ObjectType::Car;
        net->objects[g].nodes[0] = Node(1, -1, 100.0f * g, 0, 1);
        net->objects[g].nodes[1] = Node(1, 0, 100.0f * g + 20, 10, 1);
    }
    net->objectCount = 3;
    return net;
}

bool SameTable(const PathNetwork& a, const PathNetwork& b) {
    return a.objectCount == b.objectCount && std::memcmp(a.objects.data(), b.objects.data(), sizeof a.objects) == 0;
}

// Writes the three networks as path files, loads ours through the Load command and then works the
// merge through the menu and its dialogs, so the tests also cover the files' reading and writing.
class MergeModTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        base_ = BaseNetwork();
        ours_ = BaseNetwork();
        theirs_ = BaseNetwork();
        // Two conflicts: the wideness of road 1, the x of road 2's node 1.
        ours_->objects[1].nodes[0].wideness = 2;
        theirs_->objects[1].nodes[0].wideness = 3;
        ours_->objects[2].nodes[1].x = 221;
        theirs_->objects[2].nodes[1].x = 222;
        // Clean: theirs' new lanes on road 3 and a new road.
        theirs_->objects[3].nodes[0].flag1 = 4;
        // Copied after flag1 is set, so the new road carries the changed lanes too. The shift of
        // 500 keeps its ends off those of road 3.
        theirs_->objects[4] = theirs_->objects[3];
        for (PathNode& node : theirs_->objects[4].nodes) node.y += 500;
        theirs_->objectCount = 4;
        WriteWhole(game.File("data/maps/paths.ipl"), WritePathFile(*ours_, nullptr));
        WriteWhole(game.File("base.ipl"), WritePathFile(*base_, nullptr));
        WriteWhole(game.File("theirs.ipl"), WritePathFile(*theirs_, nullptr));
        Trigger(kCmdLoad);
        // A copy of the table as the editor read it from the file. Undo is held against this copy
        // bit for bit, not against ours_, which never went through the file.
        loaded_ = std::make_unique<PathNetwork>(Network());
        // A fatal failure in SetUp makes GoogleTest skip the test's body, so no test merges into a
        // network that did not load.
        ASSERT_EQ(loaded_->objectCount, 3);
    }

    // Refers to the document's live table, which a merge or an undo changes; keep a copy, as
    // loaded_ does, to compare with an earlier state.
    const PathNetwork& Network() { return view().Document().Network(); }

    // File > Merge Mod... with BASE and THEIRS chosen; `answer` answers the merge dialog.
    void MergeThroughTheMenu(ModalAnswers::Handler answer) {
        // The handlers are queued before the menu item is triggered, because the dialogs come up
        // while the trigger runs. Their order is that of the dialogs: BASE, THEIRS, then the merge
        // dialog.
        answers.Then(ChooseFile(QString::fromStdString(game.File("base.ipl"))))
            .Then(ChooseFile(QString::fromStdString(game.File("theirs.ipl"))))
            .Then(std::move(answer));
        QAction* item = frame->menuBar()->findChild<QAction*>("mergeMod");
        // This assertion leaves only the helper; the calling test goes on to its own checks.
        ASSERT_NE(item, nullptr);
        item->trigger();
    }

    // Finds a row by its field's text, so the tests do not depend on the order of the rows. If a
    // field stands in several rows, the first is taken. A missing one is recorded as a failure and
    // gives row 0, which needs a list that is not empty.
    static int RowOf(QTableWidget& list, const char* field) {
        for (int r = 0; r < list.rowCount(); ++r) {
            if (list.item(r, MergeModDialog::kField)->text() == field) return r;
        }
        ADD_FAILURE() << "no row " << field;
        return 0;
    }
    static QString Taken(QTableWidget& list, const char* field) {
        return list.item(RowOf(list, field), MergeModDialog::kTaken)->text();
    }
    // Clicks the widget's centre unless a point is given. QPoint counts (0, 0) as null, so the
    // very corner cannot be asked for.
    static void Click(QWidget* widget, QPoint at = {}) {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at.isNull() ? widget->rect().center() : at);
    }
    // The click goes to the viewport, since visualItemRect gives the cell in the viewport's
    // coordinates and the viewport takes the mouse events.
    static void ClickRow(QTableWidget& list, int row) {
        const QRect cell = list.visualItemRect(list.item(row, MergeModDialog::kField));
        Click(list.viewport(), cell.center());
    }

    std::unique_ptr<PathNetwork> base_, ours_, theirs_, loaded_;
};

TEST_F(MergeModTest, AConflictFlippedToTheirsIsMergedAsOneStepThatUndoes) {
    // Filled inside the handler, as the labels belong to the dialog and the texts are checked
    // after it has closed.
    QString clean, summary;
    MergeThroughTheMenu([&](QWidget* modal) {
        auto* dialog = qobject_cast<MergeModDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        QTableWidget& list = *dialog->conflictList();
        ASSERT_EQ(list.rowCount(), 2);
        const int x = RowOf(list, "x");
        EXPECT_EQ(list.item(x, MergeModDialog::kObject)->text(), "2");
        EXPECT_EQ(list.item(x, MergeModDialog::kNode)->text(), "1");
        // The list shows the editor's value and the file's, which is 16 times as large: 220 * 16 =
        // 3520, 221 * 16 = 3536 and 222 * 16 = 3552.
        EXPECT_EQ(list.item(x, MergeModDialog::kBase)->text(), "220 (file 3520)");
        EXPECT_EQ(list.item(x, MergeModDialog::kOurs)->text(), "221 (file 3536)");
        EXPECT_EQ(list.item(x, MergeModDialog::kTheirs)->text(), "222 (file 3552)");
        EXPECT_EQ(Taken(list, "x"), "Ours");
        EXPECT_EQ(Taken(list, "wideness"), "Ours");
        // All Theirs, All Ours, then the one row to Theirs.
        Click(dialog->findChild<QPushButton*>("allTheirs"));
        EXPECT_EQ(Taken(list, "x"), "Theirs");
        EXPECT_EQ(Taken(list, "wideness"), "Theirs");
        Click(dialog->findChild<QPushButton*>("allOurs"));
        EXPECT_EQ(Taken(list, "wideness"), "Ours");
        // The button acts on the selected row, so the wideness must still say Ours afterwards.
        ClickRow(list, RowOf(list, "x"));
        Click(dialog->findChild<QPushButton*>("takeTheirs"));
        EXPECT_EQ(Taken(list, "x"), "Theirs");
        EXPECT_EQ(Taken(list, "wideness"), "Ours");
        // Read after the last flip, because the summary counts the sides as they stand, and before
        // Apply ends the dialog.
        clean = dialog->findChild<QLabel*>("cleanChanges")->text();
        summary = dialog->findChild<QLabel*>("conflictSummary")->text();
        Click(dialog->findChild<QPushButton*>("applyMerge"));
    });
    // Road 4 is the one added and road 3 the one changed; the conflicts on roads 1 and 2 are
    // counted in the summary alone.
    EXPECT_EQ(clean.toStdString(), "Clean changes from THEIRS: 2 objects (1 added, 0 removed, 1 changed).");
    EXPECT_EQ(summary.toStdString(), "2 conflicts: 1 taken from THEIRS, 1 from OURS.");

    const PathNetwork& merged = Network();
    ASSERT_EQ(merged.objectCount, 4);
    EXPECT_EQ(merged.objects[1].nodes[0].wideness, 2);  // ours
    EXPECT_EQ(merged.objects[2].nodes[1].x, 222);       // theirs, as chosen
    EXPECT_EQ(merged.objects[3].nodes[0].flag1, 4);     // theirs' clean change
    EXPECT_EQ(merged.objects[4].nodes[0].y, 500);       // theirs' new road
    EXPECT_EQ(view().Document().UndoName(), "Merge Mod");

    // The merge's differences against OURS as it was, on the map and in the dock.
    CompareSession& compare = *frame->compareSession();
    EXPECT_TRUE(compare.Comparing());
    // The comparison's result may arrive after the command returns, so the test waits until one is
    // there and current before it reads the result.
    ASSERT_EVENTUALLY(compare.comparer().Current() && compare.comparer().Last());
    EXPECT_NE(view().Differences(), nullptr);
    const compare::NetworkDiff& diff = compare.comparer().Last()->diff;
    EXPECT_EQ(diff.added.size(), 1u);
    // Roads 2 and 3 differ from OURS. Road 1 does not, as its conflict stayed with ours.
    EXPECT_EQ(diff.changed.size(), 2u);
    EXPECT_TRUE(diff.removed.empty());

    Trigger(kCmdEditUndo);
    EXPECT_TRUE(SameTable(Network(), *loaded_));
    // The step below the merge is the load, so a single undo has taken back the whole merge.
    EXPECT_EQ(view().Document().UndoName(), "Load");
    Trigger(kCmdEditRedo);
    EXPECT_EQ(Network().objects[2].nodes[1].x, 222);
}

// Each mod joins a road of its own to road 1's free end: merged, three ends
// would meet there. The rows say so, and a side is chosen for each road.
TEST_F(MergeModTest, TheNewCheckErrorsAreRowsWithASideEach) {
    const PathNode& end = base_->objects[1].nodes[1];
    // Both mods start from the base and not from ours_ and theirs_, so the conflicts that SetUp
    // prepares add no rows here. The file base.ipl stays as SetUp wrote it.
    auto ours = std::make_unique<PathNetwork>(*base_);
    auto theirs = std::make_unique<PathNetwork>(*base_);
    ours->objects[4].type = theirs->objects[4].type = ObjectType::Car;
    // Both roads start exactly at (120, 10), where road 1 ends. In either mod alone two ends meet
    // there, which is no error; merged, there are three. They also share slot 4 but lead to
    // different places, ours to (150, 50) and theirs to (90, 70).
    ours->objects[4].nodes[0] = Node(1, -1, end.x, end.y, 1);
    ours->objects[4].nodes[1] = Node(1, 0, end.x + 30, end.y + 40, 1);
    theirs->objects[4].nodes[0] = Node(1, -1, end.x, end.y, 1);
    theirs->objects[4].nodes[1] = Node(1, 0, end.x - 30, end.y + 60, 1);
    ours->objectCount = theirs->objectCount = 4;
    WriteWhole(game.File("data/maps/paths.ipl"), WritePathFile(*ours, nullptr));
    WriteWhole(game.File("theirs.ipl"), WritePathFile(*theirs, nullptr));
    // Loads again, since the editor still holds the network that SetUp loaded.
    Trigger(kCmdLoad);
    ASSERT_EQ(Network().objectCount, 4);

    MergeThroughTheMenu([&](QWidget* modal) {
        auto* dialog = qobject_cast<MergeModDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        QTableWidget& list = *dialog->conflictList();
        // One row for each road that meets at the joint: 1, ours' 4 and theirs' 4, listed as
        // "theirs 4".
        ASSERT_EQ(list.rowCount(), 3);
        // The field's text is the same in these rows, so they are told apart by their object
        // instead of through RowOf.
        const auto rowOf = [&](const char* object) {
            for (int r = 0; r < list.rowCount(); ++r) {
                if (list.item(r, MergeModDialog::kObject)->text() == object) return r;
            }
            ADD_FAILURE() << "no row of object " << object;
            return 0;
        };
        for (int r = 0; r < list.rowCount(); ++r) {
            EXPECT_EQ(list.item(r, MergeModDialog::kField)->text(), "joint-crowded");
            EXPECT_TRUE(list.item(r, MergeModDialog::kError)->text().contains("3 end nodes meet at"))
                << list.item(r, MergeModDialog::kError)->text().toStdString();
        }
        // Theirs' road instead of ours'.
        for (const char* object : {"4", "theirs 4"}) {
            // Both rows must be flipped: Theirs on row 4 leaves ours' road out, and Theirs on row
            // "theirs 4" lets theirs' road in. That keeps four objects and two ends at the joint.
            ClickRow(list, rowOf(object));
            Click(dialog->findChild<QPushButton*>("takeTheirs"));
            EXPECT_EQ(list.item(rowOf(object), MergeModDialog::kTaken)->text(), "Theirs");
        }
        EXPECT_EQ(list.item(rowOf("1"), MergeModDialog::kTaken)->text(), "Ours");
        Click(dialog->findChild<QPushButton*>("applyMerge"));
    });
    const PathNetwork& merged = Network();
    ASSERT_EQ(merged.objectCount, 4);
    // Theirs' road takes slot 4, which ours' road gave up, and matches byte for byte even after
    // its way through the file.
    EXPECT_TRUE(std::memcmp(&merged.objects[4], &theirs->objects[4], sizeof(PathObject)) == 0);
}

TEST_F(MergeModTest, CancelChangesNothing) {
    MergeThroughTheMenu([](QWidget* modal) {
        auto* dialog = qobject_cast<MergeModDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        // A side is flipped first, so that Cancel has a choice to throw away.
        ClickRow(*dialog->conflictList(), 0);
        Click(dialog->findChild<QPushButton*>("takeTheirs"));
        Click(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel));
    });
    EXPECT_TRUE(SameTable(Network(), *loaded_));
    // The load is still the newest step, so the cancelled merge left nothing in the history.
    EXPECT_EQ(view().Document().UndoName(), "Load");
    EXPECT_FALSE(frame->compareSession()->Comparing());
    EXPECT_EQ(view().Differences(), nullptr);
}

}  // namespace
}  // namespace vantrel::test
