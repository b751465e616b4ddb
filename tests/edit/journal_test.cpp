// The recovery journal: a document's steps written as they are recorded and
// read back after the editor is gone. What a journal gives back must be the
// network, the selection and the history the editor had, and a journal cut
// anywhere in its last record must still give back everything before it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "edit/journal.h"
#include "edit/path_document.h"
#include "tests/edit/edit_fixture.h"
#include "tests/edit/journal_fixture.h"
#include "tests/support/temp_folder.h"

namespace vantrel::test {
namespace {

TEST(JournalTest, ASessionReadsBackAsTheEditorHadIt) {
    TempFolder folder;
    Journalled j(folder.File("session.vtj"));
    Edit(j.document);
    const RecoveredSession r = RecoverJournal(j.Bytes());
    EXPECT_FALSE(r.damaged);
    EXPECT_TRUE(r.HasWork());
    ExpectSameAs(r, j.document, "after the session");
}

TEST(JournalTest, EveryStepOfTheSessionReadsBack) {
    TempFolder folder;
    for (int upTo = 0; upTo <= 11; ++upTo) {
        Journalled j(folder.File("steps" + std::to_string(upTo) + ".vtj"));
        Edit(j.document, upTo);
        const RecoveredSession r = RecoverJournal(j.Bytes());
        EXPECT_FALSE(r.damaged);
        EXPECT_EQ(r.HasWork(), upTo > 0);
        ExpectSameAs(r, j.document, "after " + std::to_string(upTo) + " steps");
        // A fresh journal of the same state (steps undone included) reads back the same.
        j.journal_->StartAfresh();
        const RecoveredSession fresh = RecoverJournal(j.Bytes());
        EXPECT_FALSE(fresh.damaged);
        ExpectSameAs(fresh, j.document, "afresh after " + std::to_string(upTo) + " steps");
    }
}

// The history that comes back is the history the editor had: undoing in the
// restored document walks the same states as undoing in the original.
TEST(JournalTest, RestoredHistoryUndoesThroughTheSameStates) {
    TempFolder folder;
    Journalled original(folder.File("original.vtj"));
    Edit(original.document, 8);  // ends before the rewrite, so every step is still in the history
    RecoveredSession r = RecoverJournal(original.Bytes());
    // The editor that was killed writes no more, and holds its file no longer (Windows renames none that is open).
    original.document.SetHistoryListener(nullptr);
    original.journal_.reset();
    original.writer_.reset();

    Journalled restored(folder.File("original.vtj"), false);
    restored.document.RestoreSession(*r.network, r.selection, std::move(r.history));
    restored.Start();
    EXPECT_TRUE(restored.document.Modified());
    int undone = 0;
    do {
        EXPECT_TRUE(SameNetwork(restored.document.Network(), original.document.Network())) << undone << " undone";
        EXPECT_EQ(restored.document.UndoName(), original.document.UndoName()) << undone << " undone";
        ++undone;
    } while (original.document.Undo() && restored.document.Undo());
    EXPECT_EQ(restored.document.UndoName(), "");
    EXPECT_GE(undone, 4);
    // The restored document journals on in the same file: its undos read back too.
    const RecoveredSession again = RecoverJournal(restored.Bytes());
    EXPECT_FALSE(again.damaged);
    ExpectSameAs(again, restored.document, "the restored document's own journal");
}

struct LastRecord {
    const char* name;
    std::function<void(PathDocument&)> prepare;  // what goes before, in records of its own
    std::function<void(PathDocument&)> make;     // one record
};
void PrintTo(const LastRecord& c, std::ostream* os) { *os << c.name; }

class CutJournalTest : public testing::TestWithParam<LastRecord> {};

// The kill may come while any byte of the last record is being written.
TEST_P(CutJournalTest, CutAnywhereInTheLastRecordGivesBackTheStepsBeforeIt) {
    TempFolder folder;
    Journalled j(folder.File("cut.vtj"));
    Edit(j.document, 4);
    GetParam().prepare(j.document);
    const std::size_t before = j.Bytes().size();
    const State earlier = StateOf(j.document);
    GetParam().make(j.document);
    const std::string whole = j.Bytes();
    ASSERT_GT(whole.size(), before) << "the last change made a record";

    for (std::size_t cut = before; cut < whole.size(); ++cut) {
        const RecoveredSession r = RecoverJournal(std::string_view(whole).substr(0, cut));
        ExpectSameAs(r, earlier, "cut at " + std::to_string(cut));
        EXPECT_EQ(r.damaged, cut != before) << "cut at " << cut;
        EXPECT_EQ(r.wholeBytes, before) << "cut at " << cut;
        if (HasFailure()) return;  // one cut's report is enough
    }
    const RecoveredSession r = RecoverJournal(whole);
    EXPECT_FALSE(r.damaged);
    ExpectSameAs(r, j.document, "whole");
}

INSTANTIATE_TEST_SUITE_P(
    Records, CutJournalTest,
    testing::Values(
        LastRecord{"push", [](PathDocument&) {}, [](PathDocument& d) { d.SetColumn(1, kFieldWideness, 9); }},
        LastRecord{"amend",
                   [](PathDocument& d) {
                       d.SetSelection({1, 1});
                       d.MoveSelectedNode({50, 8, 0});
                   },
                   [](PathDocument& d) { d.MoveSelectedNode({51, 8, 0}); }},
        LastRecord{"undo", [](PathDocument&) {}, [](PathDocument& d) { d.Undo(); }},
        LastRecord{"redo", [](PathDocument& d) { d.Undo(); }, [](PathDocument& d) { d.Redo(); }},
        LastRecord{"base", [](PathDocument&) {},
                   [](PathDocument& d) {
                       d.Rewrite([](PathNetwork& net, Selection&) { net.objects[1].nodes[0].z = 99; });
                   }}),
    [](const auto& info) { return info.param.name; });

TEST(JournalTest, DamageStopsTheReadBeforeTheDamagedRecord) {
    TempFolder folder;
    Journalled j(folder.File("damaged.vtj"));
    Edit(j.document, 3);
    const std::size_t before = j.Bytes().size();
    const State earlier = StateOf(j.document);
    j.document.SetColumn(1, kFieldFlag2, 4);
    const std::string whole = j.Bytes();

    // A changed byte anywhere in the record's mark, length, kind, payload or checksum.
    for (std::size_t at : {before + 1, before + 4, before + 8, before + 9, before + 40, whole.size() - 1}) {
        std::string bytes = whole;
        bytes[at] = static_cast<char>(bytes[at] ^ 0x20);
        const RecoveredSession r = RecoverJournal(bytes);
        EXPECT_TRUE(r.damaged) << "byte " << at;
        ExpectSameAs(r, earlier, "byte " + std::to_string(at) + " changed");
    }
    // A length beyond the file, and one beyond any record.
    for (unsigned char top : {0x00, 0x7F}) {
        std::string bytes = whole;
        bytes[before + 6] = static_cast<char>(0x10);
        bytes[before + 7] = static_cast<char>(top);
        const RecoveredSession r = RecoverJournal(bytes);
        EXPECT_TRUE(r.damaged);
        ExpectSameAs(r, earlier, "a wrong length");
    }
}

TEST(JournalTest, WhatIsNoJournalGivesAnEmptyNetwork) {
    const struct {
        const char* what;
        std::string bytes;
        bool damaged;
    } cases[] = {
        {"an empty file", "", false},
        {"another file", "path\r\nend\r\n", true},
        {"half a header", std::string(journal::Header().substr(0, 7)), true},
        {"a header alone", std::string(journal::Header()), false},
    };
    for (const auto& c : cases) {
        const RecoveredSession r = RecoverJournal(c.bytes);
        EXPECT_EQ(r.damaged, c.damaged) << c.what;
        EXPECT_FALSE(r.HasWork()) << c.what;
        EXPECT_EQ(r.network->objectCount, 0) << c.what;
        EXPECT_EQ(r.history.Size(), 0u) << c.what;
    }
}

// A record whose frame is whole but whose content cannot be replayed (a slot
// outside the table, an undo with nothing to undo) ends the read there.
TEST(JournalTest, ARecordThatMakesNoSenseEndsTheRead) {
    using journal::RecordKind;
    HistoryStep fine;
    fine.name = "Modify";
    fine.objects.push_back({1, {}, {}});
    fine.objects[0].after.nodes[0].kind = 1;
    fine.countAfter = 1;
    HistoryStep wild = fine;
    wild.objects[0].slot = PathNetwork::kSlots;
    const std::string start = std::string(journal::Header()) + journal::BaseRecord(PathNetwork{}, {});
    const std::string oneStep = start + journal::StepRecord(RecordKind::Push, fine);
    const struct {
        const char* what;
        std::string bytes;
        std::size_t steps;
    } cases[] = {
        {"a slot outside the table", oneStep + journal::StepRecord(RecordKind::Push, wild), 1},
        {"an undo before any step", start + journal::MoveRecord(RecordKind::Undo), 0},
        {"a redo with nothing undone", oneStep + journal::MoveRecord(RecordKind::Redo), 1},
        {"an amend before any step", start + journal::StepRecord(RecordKind::Amend, fine), 0},
        {"an unknown kind", oneStep + journal::MoveRecord(static_cast<RecordKind>(9)), 1},
    };
    for (const auto& c : cases) {
        const RecoveredSession r = RecoverJournal(c.bytes);
        EXPECT_TRUE(r.damaged) << c.what;
        EXPECT_EQ(r.steps, c.steps) << c.what;
        EXPECT_EQ(r.network->objectCount, static_cast<std::int32_t>(c.steps)) << c.what;
    }
}

}  // namespace
}  // namespace vantrel::test
