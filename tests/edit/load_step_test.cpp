// A Load's undo step holds the table it replaced, not a list of objects:
// undo and redo swap the two tables, the history's bound counts the table,
// and the recovery journal writes such a step as the objects that differ,
// from the states beside it, whether it is applied or undone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "edit/journal.h"
#include "edit/path_document.h"
#include "tests/edit/journal_fixture.h"
#include "tests/support/temp_folder.h"

namespace vantrel::test {
namespace {

// Three objects with values of their own, so that a slot taken from the
// wrong table shows.
std::string ThreeObjectFile() {
    std::string text = "path\r\n";
    const char* headers[] = {"0, -1", "1, -1", "2, -1"};
    for (int g = 0; g < 3; ++g) {
        text += std::string(headers[g]) + "\r\n";
        text += "\t1, 1, 0, " + std::to_string(16 * (g + 3)) + ", 48, 16, " + std::to_string(g + 1) + ", 1, 0, 0, 0, 0\r\n";
        text += "\t1, 0, 0, 800, " + std::to_string(16 * (g + 7)) + ", 16, 2, 0, 1, 0, 0, 0\r\n";
        for (int i = 2; i < 12; ++i) text += "\t0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0\r\n";
    }
    return text + "end\r\n";
}

// Two Loads by turns with edits between and after them, undone and redone.
void LoadSession(PathDocument& d, std::vector<State>& states) {
    const auto keep = [&] { states.push_back(StateOf(d)); };
    keep();
    d.LoadSection(TwoObjectFile(), nullptr);
    keep();
    d.SetColumn(1, kFieldFlag1, 3);
    keep();
    d.LoadSection(ThreeObjectFile(), nullptr);
    keep();
    PathNode node = d.Network().objects[3].nodes[1];
    node.wideness = 9;
    d.SetNode(3, 1, node);
    keep();
}

TEST(LoadStepTest, UndoAndRedoSwapTheTablesThroughTheSameStates) {
    PathDocument d;
    std::vector<State> states;
    LoadSession(d, states);
    const HistoryStep* load = d.UndoHistory().NextUndo();
    ASSERT_NE(load, nullptr);
    EXPECT_EQ(load->table, nullptr) << "an edit's step is a step of objects";
    for (std::size_t i = states.size() - 1; i-- > 0;) {
        ASSERT_TRUE(d.Undo()) << i;
        EXPECT_TRUE(SameNetwork(d.Network(), *states[i].network)) << "undone to state " << i;
    }
    EXPECT_FALSE(d.Undo());
    for (std::size_t i = 1; i < states.size(); ++i) {
        ASSERT_TRUE(d.Redo()) << i;
        EXPECT_TRUE(SameNetwork(d.Network(), *states[i].network)) << "redone to state " << i;
    }
    d.Undo();
    const HistoryStep* second = d.UndoHistory().NextUndo();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->name, "Load");
    ASSERT_NE(second->table, nullptr);
    EXPECT_TRUE(second->objects.empty()) << "the table is the whole record of the step";
}

// A window just opened has an empty table: its Load copies nothing, and
// the history counts the table all the same.
TEST(LoadStepTest, ALoadIntoAnEmptyTableHoldsNoCopyUntilItIsUndone) {
    PathDocument d;
    d.LoadSection(ThreeObjectFile(), nullptr);
    const State loaded = StateOf(d);
    const HistoryStep* load = d.UndoHistory().NextUndo();
    ASSERT_NE(load, nullptr);
    EXPECT_EQ(load->table, nullptr);
    EXPECT_TRUE(load->HoldsTable());
    EXPECT_GE(d.UndoHistory().Bytes(), sizeof(PathNetwork));
    ASSERT_TRUE(d.Undo());
    EXPECT_TRUE(SameNetwork(d.Network(), EmptyTable()));
    ASSERT_TRUE(d.Redo());
    EXPECT_TRUE(SameNetwork(d.Network(), *loaded.network));
    EXPECT_GE(d.UndoHistory().Bytes(), sizeof(PathNetwork));
    EXPECT_LT(d.UndoHistory().Bytes(), 2 * sizeof(PathNetwork));

    // A table that only looks empty (a type left by New) is copied.
    PathDocument typed;
    typed.Rewrite([](PathNetwork& net, Selection&) { net.objects[7].type = ObjectType::Boat; });
    typed.LoadSection(TwoObjectFile(), nullptr);
    ASSERT_NE(typed.UndoHistory().NextUndo(), nullptr);
    EXPECT_NE(typed.UndoHistory().NextUndo()->table, nullptr);
    ASSERT_TRUE(typed.Undo());
    EXPECT_EQ(typed.Network().objects[7].type, ObjectType::Boat);
}

TEST(LoadStepTest, TheHistorysBoundCountsEachLoadsTable) {
    PathDocument d;
    const std::string files[] = {TwoObjectFile(), ThreeObjectFile()};
    const int loads = static_cast<int>(2 * History::kMaxBytes / sizeof(PathNetwork));
    for (int i = 0; i < loads; ++i) d.LoadSection(files[i % 2], nullptr);
    const History& history = d.UndoHistory();
    EXPECT_LE(history.Bytes(), History::kMaxBytes);
    EXPECT_GE(history.Bytes(), history.Size() * sizeof(PathNetwork));
    EXPECT_LT(history.Size(), static_cast<std::size_t>(loads) / 2 + 1) << "the oldest Loads went";
    EXPECT_GT(history.Size(), static_cast<std::size_t>(loads) / 2 - 3);
}

// Each state of the session, and the same state journalled afresh (the
// compaction's path, with the Loads both applied and undone), reads back as
// the document has it; a restored document undoes through the same states.
TEST(LoadStepTest, TheJournalWritesALoadAppliedOrUndoneAndRestoresIt) {
    TempFolder folder;
    Journalled j(folder.File("loads.vtj"));
    std::vector<State> states;
    LoadSession(j.document, states);
    ExpectSameAs(RecoverJournal(j.Bytes()), j.document, "after the session");
    for (int undone = 0; undone < 4; ++undone) {
        const std::string where = std::to_string(undone) + " undone";
        j.journal_->StartAfresh();
        const RecoveredSession fresh = RecoverJournal(j.Bytes());
        EXPECT_FALSE(fresh.damaged) << where;
        ExpectSameAs(fresh, j.document, "afresh, " + where);
        j.document.Undo();
        ExpectSameAs(RecoverJournal(j.Bytes()), j.document, where);
    }
    ASSERT_TRUE(j.document.Redo());
    ASSERT_TRUE(j.document.Redo());  // the first Load, then the edit after it

    RecoveredSession r = RecoverJournal(j.Bytes());
    j.document.SetHistoryListener(nullptr);
    j.journal_.reset();
    j.writer_.reset();
    Journalled restored(folder.File("loads.vtj"), false);
    restored.document.RestoreSession(*r.network, r.selection, std::move(r.history));
    restored.Start();
    ASSERT_TRUE(restored.document.Redo()) << "the second Load, restored undone";
    EXPECT_TRUE(SameNetwork(restored.document.Network(), *states[3].network));
    for (int i = 2; i >= 0; --i) {
        ASSERT_TRUE(restored.document.Undo()) << i;
        EXPECT_TRUE(SameNetwork(restored.document.Network(), *states[i].network)) << "restored, undone to state " << i;
    }
    ExpectSameAs(RecoverJournal(restored.Bytes()), restored.document, "the restored document's own journal");
}

}  // namespace
}  // namespace vantrel::test
