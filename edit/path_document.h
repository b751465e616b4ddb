// The document: the path network, the selection, the editing state and the
// display switches, and the one way to change any of them. The editing
// operations, the node editor's writes, New's clear and the reads of Load and
// Import all go through it; after each change it tells its observers what
// changed (DocumentChange, the one notice the rest of the program hears), and
// every change of the network becomes a step of the undo history.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "edit/display_switches.h"
#include "edit/document_change.h"
#include "edit/edit_operations.h"
#include "edit/history.h"
#include "edit/node_set.h"
#include "edit/path_editor.h"
#include "edit/selection_queries.h"
#include "model/ipl_reader.h"
#include "model/path_network.h"

namespace vantrel {

class PathDocument final : public EditOperations {
public:
    PathDocument();
    PathDocument(const PathDocument&) = delete;
    PathDocument& operator=(const PathDocument&) = delete;

    const PathNetwork& Network() const { return *network_; }
    const Selection& CurrentSelection() const { return selection_; }
    const ConnectState& Connection() const override { return editor_.connect; }

    // What the view shows: the node editor's type boxes and its two switches.
    // A change is told to the observers and is no step of the history.
    const DisplaySwitches& Switches() const { return switches_; }
    void SetSwitches(const DisplaySwitches& switches);

    // New nodes take the height of the node they are added after (off: 9).
    void SetTakeNeighbourHeight(bool on) { editor_.takeNeighbourHeight = on; }
    bool TakesNeighbourHeight() const { return editor_.takeNeighbourHeight; }

    void AddObserver(DocumentObserver* observer) override;
    void RemoveObserver(DocumentObserver* observer) override;

    // --- The view's gestures (EditOperations) -----------------------------------
    void CreateObject(ObjectType type, WorldPoint point) override;
    void AddNode(WorldPoint point) override;
    NodeOrder DeleteNode(int g, int n) override;
    void MoveSelectedNode(WorldPoint point) override;
    void MatchUpNodes(NodeRef a, NodeRef b) override;
    void SetNextNode(int g, int n, int t) override;
    void MakeRootNode(int g, int r) override;
    void ToggleConnection() override;
    void CollectConnectionNode(NodeRef ref) override;
    void SetSelection(Selection selection) override;
    // Placing is a gesture of its own, opened by CreateObject or AddNode:
    // the moves of the new node extend the creation's step until it ends.
    bool Placing() const override { return gesture_.placing; }
    void StopPlacing() override;
    // Ends the open gesture first; the moves until the scope's Commit are one
    // step named `name`.
    Gesture BeginGesture(const char* name) override;
    // Commits the open gesture unless it is placing: for callers that hold
    // no scope (moves outside any gesture open one), such as a test
    // replaying a drag.
    void EndGesture();
    bool SetNextNodeGesture(NodeRef first, NodeRef second);
    void MakeRootNodeGesture(NodeRef first, NodeRef second);

    // --- The set of selected nodes ------------------------------------------------
    // Beside the selection, which stays the current node; a change of the set
    // alone is no step of the history. The set holds only live nodes of
    // objects 1..objectCount: an edit that relinks or reorders an object's
    // nodes (an undo of one too) drops that object's nodes from it.
    const NodeSet& SelectedNodes() const override { return nodeSet_; }
    void SetSelectedNodes(NodeSet set) override;

    // --- Bulk edits, one step each ---------------------------------------------------
    // The moves of one gesture make one step.
    void MoveNodes(const NodeSet& nodes, float dx, float dy) override;
    // Each node by the rules of DeleteNode; the set loses them. When the
    // selected object lost nodes its selected node becomes 0, as after DeleteNode.
    void DeleteNodes(const NodeSet& nodes) override;
    // The command named `name` of the command table, given nothing.
    CommandResult RunCommand(std::string_view name) override;
    // The fields `write` names, in every node of `nodes`, and nothing else.
    void ModifyNodes(const NodeSet& nodes, const FieldWrite& write);
    // Appends `objects` after objectCount with every node moved by (dx, dy),
    // rounded to whole file units (1/16 of a unit);
    // each pasted end node that lands within a unit of a free end node of
    // the same graph takes its x and y. The set becomes the pasted nodes.
    // When PasteRefusal refuses them nothing changes and its text is returned.
    std::string PasteObjects(const std::vector<PathObject>& objects, float dx, float dy,
                             const char* name = "Paste");

    // --- The node editor's writes -------------------------------------------------
    // Node n of object g becomes `node` (Modify). Outside the table: nothing.
    void SetNode(int g, int n, const PathNode& node);
    // Field `field` of object g's nodes before its first empty slot becomes
    // `value` (the column value dialog); the emptiness of each node is
    // tested before it is written.
    void SetColumn(int g, int field, float value);
    // Object g's type becomes `type` (inside the table) and the selection is cleared.
    void SetObjectType(int g, ObjectType type);

    // --- A script's changes ------------------------------------------------------------
    // The objects given (slot and contents, slots inside the table) replace
    // theirs, the object count becomes `objectCount` (a script's Paste or
    // New changes it), and the selection and the set become those given, as
    // one step named `name` told in one notice. A script edits a copy and
    // hands its result here, so that an error in it leaves the document untouched.
    void ApplyObjects(const std::string& name, const std::vector<std::pair<int, PathObject>>& objects,
                      std::int32_t objectCount, Selection selection, NodeSet set);

    // --- A whole network in place of this one -------------------------------------
    // The objects that differ from `network` and the count become its, as one
    // step named `name` told in one notice (a merge's result); the selection,
    // the set and collected connection nodes keep only untouched objects.
    // False, and no step, when nothing differs.
    bool ReplaceNetwork(const std::string& name, const PathNetwork& network);

    // --- New, Load and Import ------------------------------------------------------
    // Zeroes the nodes of objects 0..objectCount and the count; types and the
    // selection stay.
    void ClearNetwork();
    // Reads a path section by `rules` (Load's clear the network first).
    ReadOutcome ReadSection(std::string_view text, ReadRules rules, ReadProgress* progress);
    // The Load command's change: the network cleared and the section read
    // by Load's rules as one change, told as one notice that has the lists
    // made afresh.
    ReadOutcome LoadSection(std::string_view text, ReadProgress* progress);


    // --- Undo and redo ----------------------------------------------------------------
    // The step's name ("Delete Node"), or empty when there is nothing to undo or redo.
    std::string UndoName() const;
    std::string RedoName() const;
    // Ends placing and any gesture first; while connection nodes are being
    // collected, only ends collecting. False when there was nothing to do.
    bool Undo();
    bool Redo();
    const History& UndoHistory() const { return history_; }
    // Hears of every step as it is recorded, undone or redone (the recovery journal).
    void SetHistoryListener(HistoryListener* listener) { history_.SetListener(listener); }
    // Takes the network, the selection and the undo history of an earlier
    // session; the listener stays. Observers hear that everything changed.
    void RestoreSession(const PathNetwork& network, Selection selection, History history);

    // Whether the network differs from what was last read or written.
    bool Modified() const { return history_.StateId() != savedState_; }
    void MarkSaved() { savedState_ = history_.StateId(); }

    // Any other change, made by `change` on the network and the selection;
    // observers hear that everything may have changed and the history is
    // forgotten. For building scenes in tests and tools, not for editing.
    void Rewrite(const std::function<void(PathNetwork&, Selection&)>& change);

private:
    friend class CommandScope;
    friend class Gesture;
    // Every change until the matching EndCommand is one step named `name`,
    // told as one notice at its end.
    void BeginCommand(std::string name);
    void EndCommand();

    enum class Merge { No, IntoGesture };
    // Runs an operation: records the objects it changed as one step (or as
    // part of the open one) and tells the observers.
    // A step it makes begins at `selectionBefore` when given (collecting
    // began at a selection of its own).
    template <typename Operation>
    void Run(const char* name, DocumentChange predicted, Merge merge, Operation&& operation,
             const Selection* selectionBefore = nullptr);
    void Record(const char* name, Merge merge, std::vector<ObjectChange> changes, std::int32_t countBefore,
                const Selection& selectionBefore);
    // The open gesture: its serial (0 for none), the step's name (null: the
    // first operation's), whether it is placing, and whether its step is made.
    struct OpenGesture {
        std::uint64_t serial = 0;
        const char* name = nullptr;
        bool placing = false;
        bool recorded = false;
    };
    std::uint64_t OpenNewGesture(const char* name, bool placing);
    // The placing gesture after a creation, whose step the creation made.
    void OpenPlacing();
    // A change outside the open gesture: the gesture ends, its step kept,
    // and the next notice says so.
    void EndOpenGesture();
    bool GestureOpen(std::uint64_t serial) const { return serial != 0 && gesture_.serial == serial; }
    void CommitGesture(std::uint64_t serial);
    void CancelGesture(std::uint64_t serial);
    // Records a change of the whole table as a step that holds `before`.
    // `between`: the objects that differ between `before` and the live table.
    void RecordTable(std::shared_ptr<PathNetwork> before, std::int32_t countBefore, const Selection& selectionBefore,
                     const DocumentChange& between);
    // Undo (forward false) or redo: ends collecting, placing and gestures first.
    bool Step(bool forward);
    void Apply(const HistoryStep& step, bool forward);
    void Notify(const DocumentChange& change);
    // A notice of a gesture ended by a change that itself told nothing.
    void TellGestureEnded();
    // Drops from the set the nodes of objects whose links or kinds `changes`
    // altered, and every node that is no longer live; true when it shrank.
    bool KeepSetValid(const std::vector<ObjectChange>& changes);
    // The same, the network having been `other` before.
    bool KeepSetValid(const PathNetwork& other);

    std::unique_ptr<PathNetwork> network_;
    Selection selection_;
    PathEditor editor_;
    DisplaySwitches switches_;
    NodeSet nodeSet_;
    std::vector<DocumentObserver*> observers_;

    History history_;
    std::uint64_t savedState_ = 0;
    OpenGesture gesture_;
    std::uint64_t lastGestureSerial_ = 0;
    bool gestureEndedUntold_ = false;
    int commandDepth_ = 0;
    std::string commandName_;
    bool commandRecorded_ = false;
    DocumentChange pendingNotice_;  // what the open command changed so far
    Selection selectionBeforeCollecting_;
    // The set an operation replaces the set with, taken after its edit is
    // recorded, so that it is told in the edit's own notice.
    std::optional<NodeSet> setAfter_;
};

// Every change made while it lives is one undo step named `name` (New, Load,
// Import, Join Near Ends) and one notice; the step closes and the observers
// hear of it when the scope ends, however it ends.
class CommandScope {
public:
    CommandScope(PathDocument& document, std::string name) : document_(document) {
        document_.BeginCommand(std::move(name));
    }
    ~CommandScope() { document_.EndCommand(); }
    CommandScope(const CommandScope&) = delete;
    CommandScope& operator=(const CommandScope&) = delete;

private:
    PathDocument& document_;
};

}  // namespace vantrel
