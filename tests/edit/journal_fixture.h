// What the journal tests share: a document journalled to a file as the
// editor runs it, a session with every kind of record, and the comparison
// of what a journal gives back with what the editor had.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "edit/journal.h"
#include "edit/path_document.h"
#include "tests/support/temp_folder.h"

namespace vantrel::test {


// What the editor had: compared after a replay.
struct State {
    std::unique_ptr<PathNetwork> network;
    Selection selection;
    std::string redoName;
};

// Up to the slot a new object would take: no step reaches beyond it.
inline bool SameNetwork(const PathNetwork& a, const PathNetwork& b) {
    const std::size_t slots = std::min<std::size_t>(a.objects.size(), std::max(a.objectCount, b.objectCount) + 2);
    return a.objectCount == b.objectCount && std::memcmp(a.objects.data(), b.objects.data(), slots * sizeof a.objects[0]) == 0;
}

// A document journalled to a file, as the editor runs it.
class Journalled {
public:
    // A journal begun from the document as it stands; or, not `started`,
    // once Start is called (after a restore, say).
    explicit Journalled(const std::string& path, bool started = true, JournalWriter::Told told = {}) : path_(path) {
        writer_ = std::make_unique<JournalWriter>(FromUtf8(path), std::move(told));
        journal_ = std::make_unique<HistoryJournal>(*writer_, document);
        if (started) Start();
    }
    ~Journalled() { document.SetHistoryListener(nullptr); }

    void Start() {
        journal_->StartAfresh();
        document.SetHistoryListener(journal_.get());
    }

    std::string Bytes() {
        writer_->Flush();
        EXPECT_EQ(writer_->Error(), "");
        return ReadWhole(path_);
    }

    PathDocument document;
    std::unique_ptr<JournalWriter> writer_;
    std::unique_ptr<HistoryJournal> journal_;

private:
    std::string path_;
};

inline State StateOf(const PathDocument& d) {
    return {std::make_unique<PathNetwork>(d.Network()), d.CurrentSelection(), d.RedoName()};
}

inline void ExpectSameAs(const RecoveredSession& r, const PathDocument& d, const std::string& where) {
    EXPECT_TRUE(SameNetwork(*r.network, d.Network())) << where;
    EXPECT_EQ(r.selection.selectedObject, d.CurrentSelection().selectedObject) << where;
    EXPECT_EQ(r.selection.selectedNode, d.CurrentSelection().selectedNode) << where;
    EXPECT_EQ(r.history.Size(), d.UndoHistory().Size()) << where;
    const HistoryStep* undo = r.history.NextUndo();
    EXPECT_EQ(undo ? undo->name : std::string(), d.UndoName()) << where;
    const HistoryStep* redo = r.history.NextRedo();
    EXPECT_EQ(redo ? redo->name : std::string(), d.RedoName()) << where;
}

inline void ExpectSameAs(const RecoveredSession& r, const State& s, const std::string& where) {
    EXPECT_TRUE(SameNetwork(*r.network, *s.network)) << where;
    EXPECT_EQ(r.selection.selectedObject, s.selection.selectedObject) << where;
    EXPECT_EQ(r.selection.selectedNode, s.selection.selectedNode) << where;
    const HistoryStep* redo = r.history.NextRedo();
    EXPECT_EQ(redo ? redo->name : std::string(), s.redoName) << where;
}

inline std::string TwoObjectFile() {
    std::string text = "path\r\n";
    for (const char* header : {"1, -1", "0, -1"}) {
        text += std::string(header) + "\r\n";
        text += "\t1, 1, 0, 160, 320, 16, 2, 0, 0, 0, 0, 0\r\n";
        text += "\t1, 0, 0, 480, 320, 16, 2, 0, 0, 0, 0, 0\r\n";
        for (int i = 2; i < 12; ++i) text += "\t0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0\r\n";
    }
    return text + "end\r\n";
}

// A session with every kind of record: a Load (a step amended by its
// read), node editor writes, a drag (a step amended at each move), undo and
// redo, a redo dropped by a new step, and a history cleared by a rewrite.
inline void Edit(PathDocument& d, int upTo = 100) {
    int n = 0;
    const auto step = [&] { return ++n <= upTo; };
    if (step()) {
        CommandScope load(d, "Load");
        d.ClearNetwork();
        d.ReadSection(TwoObjectFile(), ReadRules::Load, nullptr);
    }
    if (step()) {
        PathNode node = d.Network().objects[1].nodes[0];
        node.wideness = 5;
        d.SetNode(1, 0, node);
    }
    if (step()) d.SetColumn(2, kFieldFlag1, 3);
    if (step()) {
        d.SetSelection({1, 1});
        for (float x : {40.f, 41.f, 42.5f}) d.MoveSelectedNode({x, 7, 0});
        d.EndGesture();
    }
    if (step()) d.Undo();
    if (step()) d.Undo();
    if (step()) d.Redo();
    if (step()) d.SetObjectType(2, ObjectType::Boat);  // drops the redo
    if (step()) d.Rewrite([](PathNetwork& net, Selection& sel) {
        net.objects[3].type = ObjectType::Car;
        net.objects[3].nodes[0] = {1, -1, 0, 5, 6, 7, 2, 0, 0, 0, 0, 0};
        net.objectCount = 3;
        sel = {3, 0};
    });
    if (step()) d.DeleteNode(3, 0);
    if (step()) d.Undo();
}

}  // namespace vantrel::test
