/*
 * Puts edits of the network, the selection and the connection state through one path, so that they
 * can be undone and observers hear what changed. An editing method hands Run a guess of the slots
 * it may write and a lambda; Run copies those slots, calls the lambda, compares, and passes the
 * differences to Record and then to Notify. LoadSection, Rewrite, RestoreSession and Apply write
 * the table themselves and build their own notice. Gestures and commands let later edits extend
 * the last history step, and a command also holds its notices back until the outermost EndCommand.
 */
#include "edit/path_document.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "model/check/check_context.h"
#include "model/check/joint_index.h"
#include "model/node_slots.h"

namespace vantrel {

namespace {

bool SameSelection(const Selection& a, const Selection& b) {
    return a.selectedObject == b.selectedObject && a.selectedNode == b.selectedNode;
}

bool SameConnection(const ConnectState& a, const ConnectState& b) {
    return a.connectMode == b.connectMode && a.connectCount == b.connectCount &&
           a.connectNodes == b.connectNodes && a.connectType == b.connectType;
}

// Compares bytes, not values: 0.0 and -0.0 count as different, and a NaN equals itself when its
// bits do. An undo therefore restores exactly what stood there.
bool SameObject(const PathObject& a, const PathObject& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Clamped at both ends because Run uses the range as indexes into the table.
DocumentChange Objects(int first, int last) {
    DocumentChange change;
    change.AddObjects(std::max(first, 0), std::min(last, PathNetwork::kSlots - 1));
    return change;
}

// A number outside the table gives an empty change rather than a clamped neighbour. Run then
// watches just the slot after the last object.
DocumentChange Object(int g) {
    return g >= 0 && g < PathNetwork::kSlots ? Objects(g, g) : DocumentChange{};
}

DocumentChange WholeTable() { return Objects(0, PathNetwork::kSlots - 1); }

// The objects that differ between two tables, and whether a type did.
// Against EmptyTable() one empty object stands for its slots: its pages are
// never touched.
DocumentChange ObjectsBetween(const PathNetwork& a, const PathNetwork& b) {
    DocumentChange change;
    // The test is on the address, so another table that happens to be empty is compared slot by
    // slot.
    const bool empty = &a == &EmptyTable();
    for (int g = 0; g < PathNetwork::kSlots; ++g) {
        const PathObject& was = empty ? a.objects[0] : a.objects[g];
        if (SameObject(was, b.objects[g])) continue;
        change.AddObject(g);
        change.types = change.types || was.type != b.objects[g].type;
    }
    return change;
}

// Relies on the set being sorted by NodeRef: its first and last entries hold the lowest and
// highest object. Nodes in objects 2, 5 and 9 give the range 2 to 9; Run later drops the objects
// between that did not change.
DocumentChange ObjectsOfSet(const NodeSet& set) {
    if (set.Empty()) return {};
    return Objects(NodeRefObject(set.Refs().front()), NodeRefObject(set.Refs().back()));
}

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Whether an edit relinked, reclassified or reordered the object's nodes:
// then a node number no longer names the node it named.
bool Relinked(const PathObject& before, const PathObject& after) {
    // Position, height and flags are left out on purpose of the test: a node that merely moved
    // keeps its number, so a selected set stays good through a drag.
    for (int n = 0; n < PathObject::kNodeSlots; ++n) {
        if (!SameBits(before.nodes[n].kind, after.nodes[n].kind) ||
            !SameBits(before.nodes[n].nextNode, after.nodes[n].nextNode)) {
            return true;
        }
    }
    return false;
}

// The file holds 16 times the editor's units.
constexpr float kFileUnitsPerUnit = 16.0f;

// Pasted end nodes (of objects first..last) that lie within a unit of a free
// end node of the same graph, one the paste did not bring and that meets no
// other end, take its x and y; each free end takes one pasted point.
void SnapPastedEnds(PathNetwork& net, int first, int last) {
    struct Move {
        NodeRef ref;
        float x, y;
    };
    // Moves are gathered first and written after the block, so every pasted point is matched
    // against the positions as pasted, and no node shifts while the joint index is in use.
    std::vector<Move> moves;
    {
        const check::CheckContext context(net);
        const check::JointIndex& joints = context.Joints();
        const std::vector<check::JointPoint>& points = joints.points();
        const auto pasted = [&](NodeRef ref) {
            return NodeRefObject(ref) >= first && NodeRefObject(ref) <= last;
        };
        // Free means exactly one end at the point, and that end not from the paste. A point where
        // two ends meet is a finished joint and attracts nothing.
        const auto free = [&](const check::JointPoint& point) {
            return point.ends.size() == 1 && !pasted(point.ends.front());
        };
        std::vector<bool> taken(points.size(), false);
        for (int p = 0; p < static_cast<int>(points.size()); ++p) {
            const check::JointPoint& point = points[p];
            if (!std::all_of(point.ends.begin(), point.ends.end(), pasted)) continue;  // met already
            int best = -1;
            double bestDistance = 0;
            // The nearest free end wins. At equal distance the lower NodeRef wins, so the result
            // does not hang on the order in which the index visits the points.
            joints.ForEachPointNear(p, 1.0, [&](int q, double distance) {
                if (taken[q] || !free(points[q])) return;
                if (best < 0 || distance < bestDistance ||
                    (distance == bestDistance && points[q].ends.front() < points[best].ends.front())) {
                    best = q;
                    bestDistance = distance;
                }
            });
            if (best < 0) continue;
            // Points are served in index order. If two pasted points both lie near one free end,
            // the first claims it, even when the second is closer, and the second keeps its place
            // unless another free end is in reach.
            taken[best] = true;
            // All ends of the pasted point move together, so pasted objects that met each other
            // still meet after the snap.
            for (NodeRef ref : point.ends) moves.push_back({ref, points[best].x, points[best].y});
        }
    }
    for (const Move& move : moves) {
        PathNode& node = slots::At(net, NodeRefObject(move.ref), NodeRefNode(move.ref));
        node.x = move.x;
        node.y = move.y;
    }
}

// Objects count from 1 up to objectCount. The slots before the node are tested too, since an
// object's nodes end at its first empty slot: with kinds 2, 1, 0, 1 the refs to nodes 0 and 1 are
// live, and node 3 is not.
bool LiveRef(const PathNetwork& net, NodeRef ref) {
    const int g = NodeRefObject(ref);
    if (g < 1 || g > net.objectCount || g >= PathNetwork::kSlots) return false;
    for (int n = 0; n <= NodeRefNode(ref); ++n) {
        if (net.objects[g].nodes[n].kind == 0.0f) return false;
    }
    return true;
}

}  // namespace

// The editor keeps references to this table and this selection, so network_ has to be initialised
// before editor_. Later code replaces the table's contents and not the table itself, or the editor
// would go on working on the old one.
PathDocument::PathDocument() : network_(std::make_unique<PathNetwork>()), editor_(*network_, selection_) {}

// Switches are no part of the history: they bypass Run, so changing them makes no step and leaves
// an open gesture open.
void PathDocument::SetSwitches(const DisplaySwitches& switches) {
    if (switches == switches_) return;
    switches_ = switches;
    DocumentChange change;
    change.switches = true;
    Notify(change);
}

void PathDocument::AddObserver(DocumentObserver* observer) {
    // Null and an observer already listed are ignored, so each observer is told once per notice.
    // The list holds bare pointers: an observer has to be removed before it is destroyed.
    if (observer && std::find(observers_.begin(), observers_.end(), observer) == observers_.end()) {
        observers_.push_back(observer);
    }
}

void PathDocument::RemoveObserver(DocumentObserver* observer) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

void PathDocument::Notify(const DocumentChange& told) {
    DocumentChange change = told;
    // The end of a gesture waits in a flag and rides on the next notice, whatever that is about.
    // This comes before the empty test, so the flag alone is enough to send one.
    change.gestureEnded = change.gestureEnded || std::exchange(gestureEndedUntold_, false);
    if (change.Empty()) return;
    if (commandDepth_ > 0) {
        pendingNotice_.Merge(change);  // told once, when the command ends
        return;
    }
    // A copy: an observer may stop observing while it is told.
    const std::vector<DocumentObserver*> observers = observers_;
    for (DocumentObserver* observer : observers) observer->DocumentChanged(*this, change);
}

void PathDocument::TellGestureEnded() {
    // An empty change is enough here, as Notify adds the waiting flag itself. Used where no other
    // notice would carry it.
    if (gestureEndedUntold_) Notify(DocumentChange{});
}

template <typename Operation>
void PathDocument::Run(const char* name, DocumentChange change, Merge merge, Operation&& operation,
                       const Selection* selectionBefore) {
    // Any edit that does not merge closes the open gesture before the state is read, so a later
    // move cannot slip into a step made before this edit.
    if (merge == Merge::No) EndOpenGesture();
    const int count = network_->objectCount;
    const Selection selection = selectionBefore ? *selectionBefore : selection_;
    const ConnectState connect = editor_.connect;

    // The slots the operation may change: those it names, and the one a new
    // object would take. Their contents before, to record what changed.
    std::vector<int> slots;
    if (change.TouchesObjects()) {
        for (int g = change.firstObject; g <= change.lastObject; ++g) slots.push_back(g);
    }
    const int next = count + 1;
    // Creating an object writes the slot after the last one without naming it. With 5 objects and
    // a change of object 2, slots 2 and 6 are watched. A slot already in the range is not added
    // again, or it would be recorded twice.
    if (next < PathNetwork::kSlots && !(change.TouchesObjects() && next >= change.firstObject && next <= change.lastObject)) {
        slots.push_back(next);
    }
    std::vector<PathObject> before;
    before.reserve(slots.size());
    for (int g : slots) before.push_back(network_->objects[g]);

    // Cleared before and taken after the operation, so the flag in the notice speaks of this
    // operation alone.
    editor_.networkFull = false;
    // The operation may write only the slots copied above. A write elsewhere would be neither
    // recorded for undo nor told to observers, so a new edit has to name every slot it can touch.
    operation();
    change.networkFull = std::exchange(editor_.networkFull, false);

    // Observers hear of the objects that did change, however wide the guess.
    // Counted first: a Load changes thousands of objects, and each one
    // moved by a growing vector is two objects copied again.
    std::vector<bool> same(slots.size());
    std::size_t changed = 0;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        same[i] = SameObject(before[i], network_->objects[slots[i]]);
        if (!same[i]) ++changed;
    }
    std::vector<ObjectChange> changes;
    changes.reserve(changed);
    DocumentChange heard;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (same[i]) continue;
        const PathObject& now = network_->objects[slots[i]];
        changes.push_back({slots[i], before[i], now});
        heard.AddObject(slots[i]);
        change.types = change.types || before[i].type != now.type;
    }
    // The guess has done its work: from here the change holds the range of slots whose contents
    // really differ, and none if nothing did.
    change.firstObject = heard.firstObject;
    change.lastObject = heard.lastObject;
    change.count = change.count || network_->objectCount != count;
    change.selection = change.selection || !SameSelection(selection, selection_);
    change.connection = change.connection || !SameConnection(connect, editor_.connect);
    // KeepSetValid stands on the left because it also filters the set. Behind a true
    // change.nodeSet the || would skip it and leave dead nodes in the set.
    change.nodeSet = KeepSetValid(changes) || change.nodeSet;
    if (setAfter_) {
        // The set the operation chose (a paste's nodes) is part of the same notice.
        change.nodeSet = change.nodeSet || *setAfter_ != nodeSet_;
        // Comes after KeepSetValid, so that the chosen set replaces the filtered one and is not
        // itself filtered by what the operation relinked.
        nodeSet_ = std::move(*setAfter_);
        setAfter_.reset();
    }
    // Recorded before it is told, so an observer that asks for UndoName during the notice already
    // gets this step.
    Record(name, merge, std::move(changes), count, selection);
    Notify(change);
}

void PathDocument::Record(const char* name, Merge merge, std::vector<ObjectChange> changes, std::int32_t countBefore,
                          const Selection& selectionBefore) {
    const bool networkChanged = !changes.empty() || network_->objectCount != countBefore;
    const bool selectionChanged = !SameSelection(selectionBefore, selection_);
    const bool inGesture = merge == Merge::IntoGesture && gesture_.serial != 0;
    // Two ways to join the last step: a command that has already made one, or a gesture that has.
    // The first edit of either makes a new step below and sets its recorded flag.
    const bool extend = (commandDepth_ > 0 && commandRecorded_) || (inGesture && gesture_.recorded);
    if (extend && history_.Last()) {
        if (!networkChanged && !selectionChanged) return;
        history_.AmendLast([&](HistoryStep& step) {
            // Where each slot already stands in the step: a Load extends a
            // New of thousands of objects, so no search per object.
            std::vector<int> at(PathNetwork::kSlots, -1);
            for (std::size_t i = 0; i < step.objects.size(); ++i) at[step.objects[i].slot] = static_cast<int>(i);
            for (ObjectChange& c : changes) {
                if (at[c.slot] >= 0) {
                    // Only the after side is renewed. A drag that takes x from 10 to 12 and then
                    // to 15 leaves one step from 10 to 15, and one undo returns to 10. The step's
                    // earlier count and selection stay for the same reason.
                    step.objects[at[c.slot]].after = c.after;
                } else {
                    at[c.slot] = static_cast<int>(step.objects.size());
                    step.objects.push_back(std::move(c));
                }
            }
            step.countAfter = network_->objectCount;
            step.selectionAfter = selection_;
        });
        return;
    }
    // A change of the selection alone, or of the connection state, is no step.
    if (!networkChanged) return;
    HistoryStep step;
    // A command's name goes before a gesture's, and that before the name of the single edit.
    step.name = commandDepth_ > 0 ? commandName_ : inGesture && gesture_.name ? gesture_.name : name;
    step.objects = std::move(changes);
    step.countBefore = countBefore;
    step.countAfter = network_->objectCount;
    step.selectionBefore = selectionBefore;
    step.selectionAfter = selection_;
    history_.Push(std::move(step));
    if (commandDepth_ > 0) commandRecorded_ = true;
    if (inGesture) gesture_.recorded = true;
}

void PathDocument::RecordTable(std::shared_ptr<PathNetwork> before, std::int32_t countBefore,
                               const Selection& selectionBefore, const DocumentChange& between) {
    // A null table stands for the empty one, which saves copying it.
    const PathNetwork& was = before ? *before : EmptyTable();
    const bool networkChanged = between.TouchesObjects() || network_->objectCount != countBefore;
    const HistoryStep* last = history_.Last();
    if (commandDepth_ > 0 && commandRecorded_ && last) {
        if (!last->HoldsTable()) {
            // A step of objects takes the objects that differ.
            std::vector<ObjectChange> changes;
            for (int g = between.firstObject; g <= between.lastObject; ++g) {
                const PathObject& from = before ? before->objects[g] : was.objects[0];
                // The range can span objects that are the same in both tables, so each is compared
                // again before it is stored.
                if (!SameObject(from, network_->objects[g])) {
                    changes.push_back({g, from, network_->objects[g]});
                }
            }
            Record("Load", Merge::No, std::move(changes), countBefore, selectionBefore);
            return;
        }
        // Its table is the state before it still; the live one is after.
        if (!networkChanged && SameSelection(selectionBefore, selection_)) return;
        history_.AmendLast([&](HistoryStep& step) {
            step.countAfter = network_->objectCount;
            step.selectionAfter = selection_;
        });
        return;
    }
    // Loading the very contents that are already there makes no step.
    if (!networkChanged) return;
    HistoryStep step;
    step.name = commandDepth_ > 0 ? commandName_ : "Load";
    // Has to stand before the move in the next line: a moved-from pointer is null, and every step
    // would be marked as starting from an empty table.
    step.emptyTable = !before;
    step.table = std::move(before);
    step.countBefore = countBefore;
    step.countAfter = network_->objectCount;
    step.selectionBefore = selectionBefore;
    step.selectionAfter = selection_;
    history_.Push(std::move(step));
    if (commandDepth_ > 0) commandRecorded_ = true;
}

// --- Gestures --------------------------------------------------------------------

// The placing that follows a creation is a gesture whose step is the
// creation's: a creation that made its node made that step.
void PathDocument::CreateObject(ObjectType type, WorldPoint point) {
    const std::uint64_t before = history_.StateId();
    Run("Create Object", {}, Merge::No, [&] { editor_.CreateObject(type, point); });
    // An unchanged id means that nothing was recorded, for instance because the network was full.
    // There is then no new node to place, and no gesture opens.
    if (history_.StateId() != before) OpenPlacing();
}

void PathDocument::AddNode(WorldPoint point) {
    const std::uint64_t before = history_.StateId();
    Run("Add Node", Object(selection_.selectedObject), Merge::No, [&] { editor_.AddNode(point); });
    if (history_.StateId() != before) OpenPlacing();
}

void PathDocument::OpenPlacing() {
    OpenNewGesture(nullptr, true);
    // Marked as recorded from the start, so the first placing move amends the creation's step. One
    // undo then takes away the object or node together with its placing.
    gesture_.recorded = true;
}

NodeOrder PathDocument::DeleteNode(int g, int n) {
    // At each slot the order gives the slot its node came from. It stays the identity when the
    // editor refuses the deletion.
    NodeOrder order = SameOrder();
    Run("Delete Node", Object(g), Merge::No, [&] { order = editor_.DeleteNode(g, n); });
    return order;
}

void PathDocument::MoveSelectedNode(WorldPoint point) {
    // A move outside any gesture opens one; a press that moved nothing
    // makes no step, so the next move cannot join the previous step.
    if (gesture_.serial == 0) OpenNewGesture(nullptr, false);
    Run("Move Node", Object(selection_.selectedObject), Merge::IntoGesture, [&] {
        // While a new node is being placed it can take the height of an end it lands on. Dragging
        // an existing node changes x and y alone.
        if (gesture_.placing) {
            editor_.MovePlacedNode(point);
        } else {
            editor_.MoveSelectedNode(point);
        }
    });
}

void PathDocument::MatchUpNodes(NodeRef a, NodeRef b) {
    // Only b is written, so its object is the one to watch. When a is 0 or b is invalid the editor
    // does nothing, and no object is named.
    const DocumentChange change = a != 0 && slots::ValidRef(b) ? Object(NodeRefObject(b)) : DocumentChange{};
    Run("Match Up Nodes", change, Merge::No, [&] { editor_.MatchUpNodes(a, b); });
}

void PathDocument::SetNextNode(int g, int n, int t) {
    Run("Set Next Node", Object(g), Merge::No, [&] { editor_.SetNextNode(g, n, t); });
}

void PathDocument::MakeRootNode(int g, int r) {
    Run("Make Root Node", Object(g), Merge::No, [&] { editor_.MakeRootNode(g, r); });
}

bool PathDocument::SetNextNodeGesture(NodeRef first, NodeRef second) {
    bool handled = false;
    Run("Set Next Node", Object(selection_.selectedObject), Merge::No,
        [&] { handled = editor_.SetNextNodeGesture(first, second); });
    return handled;
}

void PathDocument::MakeRootNodeGesture(NodeRef first, NodeRef second) {
    Run("Make Root Node", Object(selection_.selectedObject), Merge::No,
        [&] { editor_.MakeRootNodeGesture(first, second); });
}

void PathDocument::ToggleConnection() {
    // Collecting starts by clearing the selection; the object built at its
    // end is one step that begins at that start, so an undo brings the
    // selection back.
    if (editor_.connect.connectMode == 0) {
        selectionBeforeCollecting_ = selection_;
        Run("Connection Object", {}, Merge::No, [&] { editor_.ToggleConnection(); });
        return;
    }
    const Selection start = selectionBeforeCollecting_;
    // The saved selection stands in for the current one as the step's starting point. If leaving
    // the mode builds no object, the network is unchanged and there is no step at all.
    Run("Connection Object", {}, Merge::No, [&] { editor_.ToggleConnection(); }, &start);
}

void PathDocument::CollectConnectionNode(NodeRef ref) {
    Run("Connection Object", {}, Merge::No, [&] { editor_.CollectConnectionNode(ref); });
}

void PathDocument::SetSelection(Selection selection) {
    // Merging keeps an open gesture open. On its own a new selection is no step; within a gesture
    // that has recorded, it becomes the selection that a redo restores.
    Run("Select", {}, Merge::IntoGesture, [&] { editor_.SetSelection(selection); });
}

void PathDocument::StopPlacing() {
    if (gesture_.placing) CommitGesture(gesture_.serial);
}

void PathDocument::EndGesture() {
    // Leaves a placing alone: that runs on until StopPlacing or an edit that does not merge.
    if (!gesture_.placing) CommitGesture(gesture_.serial);
}

// --- The node editor's writes --------------------------------------------------------

void PathDocument::SetNode(int g, int n, const PathNode& node) {
    if (!slots::ValidObject(g) || !slots::ValidNode(n)) return;
    // The node is written as given: nothing is reclassified or sorted here, so its kind and link
    // are the caller's to get right.
    Run("Modify", Object(g), Merge::No, [&] { slots::At(*network_, g, n) = node; });
}

void PathDocument::SetColumn(int g, int field, float value) {
    if (g < 0 || g >= PathNetwork::kSlots || field < 0 || field >= PathNode::kFieldCount) return;
    Run("Column Value", Object(g), Merge::No, [&] {
        for (PathNode& node : network_->objects[g].nodes) {
            if (node.kind == 0) break;  // tested before the write, so a kind of 0 still runs on
            node.field(field) = value;
        }
    });
}

void PathDocument::SetObjectType(int g, ObjectType type) {
    Run("Object Type", Object(g), Merge::No, [&] {
        if (g >= 0 && g < PathNetwork::kSlots) network_->objects[g].type = type;
        selection_ = Selection{0, -1};
    });
}

void PathDocument::ApplyObjects(const std::string& name, const std::vector<std::pair<int, PathObject>>& objects,
                                std::int32_t objectCount, Selection selection, NodeSet set) {
    DocumentChange predicted;
    // Numbers that are not valid objects are skipped here and again in the operation, so the slots
    // watched and the slots written agree.
    for (const auto& [g, object] : objects) {
        if (slots::ValidObject(g)) predicted.AddObject(g);
    }
    predicted.nodeSet = set != nodeSet_;
    Run(name.c_str(), predicted, Merge::No, [&] {
        for (const auto& [g, object] : objects) {
            if (slots::ValidObject(g)) network_->objects[g] = object;
        }
        // The count is set after the objects and before the set is filtered, because LiveRef reads
        // both.
        network_->objectCount = std::clamp<std::int32_t>(objectCount, 0, PathNetwork::kCapacity);
        editor_.SetSelection(selection);
        // Taken after the objects changed, so that only live nodes stay.
        set.Filter([&](NodeRef ref) { return LiveRef(*network_, ref); });
        nodeSet_ = std::move(set);
    });
}

// --- The set of selected nodes and the bulk edits --------------------------------------

bool PathDocument::KeepSetValid(const PathNetwork& other) {
    if (nodeSet_.Empty()) return false;
    const std::size_t size = nodeSet_.Size();
    nodeSet_.Filter([&](NodeRef ref) {
        const int g = NodeRefObject(ref);
        // LiveRef goes first: it also proves that the object number lies inside the table before
        // that number is used as an index.
        return LiveRef(*network_, ref) && !Relinked(other.objects[g], network_->objects[g]);
    });
    // The filter can only remove, so an equal size means an equal set.
    return nodeSet_.Size() != size;
}

bool PathDocument::KeepSetValid(const std::vector<ObjectChange>& changes) {
    if (nodeSet_.Empty()) return false;
    std::vector<int> relinked;
    for (const ObjectChange& c : changes) {
        if (Relinked(c.before, c.after)) relinked.push_back(c.slot);
    }
    // Sorted for the binary search. A merged step lists its slots in the order they first changed,
    // which need not be ascending.
    std::sort(relinked.begin(), relinked.end());
    const std::size_t size = nodeSet_.Size();
    nodeSet_.Filter([&](NodeRef ref) {
        return LiveRef(*network_, ref) && !std::binary_search(relinked.begin(), relinked.end(), NodeRefObject(ref));
    });
    return nodeSet_.Size() != size;
}

void PathDocument::SetSelectedNodes(NodeSet set) {
    // Dead refs go before the comparison, so a set that differs from the present one only by them
    // causes no notice. Choosing nodes makes no history step.
    set.Filter([&](NodeRef ref) { return LiveRef(*network_, ref); });
    if (set == nodeSet_) return;
    nodeSet_ = std::move(set);
    DocumentChange change;
    change.nodeSet = true;
    Notify(change);
}

void PathDocument::MoveNodes(const NodeSet& nodes, float dx, float dy) {
    if (gesture_.serial == 0) OpenNewGesture(nullptr, false);
    // The offsets are relative to where the nodes stand now. Calls with dx 3 and then 4 in one
    // gesture move the nodes by 7, as one step.
    Run("Move Nodes", ObjectsOfSet(nodes), Merge::IntoGesture, [&] {
        for (NodeRef ref : nodes.Refs()) {
            if (!LiveRef(*network_, ref)) continue;
            PathNode& node = slots::At(*network_, NodeRefObject(ref), NodeRefNode(ref));
            node.x += dx;
            node.y += dy;
        }
    });
}

void PathDocument::DeleteNodes(const NodeSet& nodes) {
    if (nodes.Empty()) return;
    // Kept because the editor's DeleteNode sets the selected node to 0 each time, even when the
    // selection is in another object.
    const Selection selection = selection_;
    Run("Delete Nodes", ObjectsOfSet(nodes), Merge::No, [&] {
        const std::vector<NodeRef>& refs = nodes.Refs();
        for (std::size_t first = 0; first < refs.size();) {
            const int g = NodeRefObject(refs[first]);
            std::size_t last = first;
            while (last < refs.size() && NodeRefObject(refs[last]) == g) ++last;
            if (!slots::ExistingObject(*network_, g)) {
                first = last;
                continue;
            }
            // DeleteNode reorders the object after every node it deletes:
            // follow each node of the set to the slot it stands in now.
            NodeOrder firstPlace = SameOrder();  // by slot now; -1 once deleted
            for (std::size_t i = first; i < last; ++i) {
                const int place = NodeRefNode(refs[i]);
                const auto at = std::find(firstPlace.begin(), firstPlace.end(), place);
                if (at == firstPlace.end()) continue;
                const int n = static_cast<int>(at - firstPlace.begin());
                if (!slots::IsLive(network_->objects[g].nodes[n])) continue;
                const NodeOrder order = editor_.DeleteNode(g, n);
                firstPlace[n] = -1;
                const auto before = firstPlace;
                // Say slot 1 was deleted and the order is 0, 2, 1. The list 0, -1, 2 becomes 0, 2,
                // -1, so the node first known as 2 is now found in slot 1. The copy is needed
                // because the list is rewritten while it is read.
                for (int s = 0; s < PathObject::kNodeSlots; ++s) firstPlace[s] = before[order[s]];
            }
            first = last;
        }
        selection_ = selection;
        const std::vector<int> objects = ObjectsOf(nodes);
        // Where nodes were deleted, the selected number may name another node now, so it falls
        // back to node 0. Selections in other objects, and a node of -1, stay as they were.
        if (selection.selectedNode != -1 &&
            std::binary_search(objects.begin(), objects.end(), selection.selectedObject)) {
            selection_.selectedNode = 0;
        }
    });
}

void PathDocument::ModifyNodes(const NodeSet& nodes, const FieldWrite& write) {
    if (!write.Any()) return;
    Run("Modify", ObjectsOfSet(nodes), Merge::No, [&] {
        for (NodeRef ref : nodes.Refs()) {
            if (!LiveRef(*network_, ref)) continue;
            PathNode& node = slots::At(*network_, NodeRefObject(ref), NodeRefNode(ref));
            for (int f = 0; f < PathNode::kFieldCount; ++f) {
                // Fields that are not marked keep each node's own value.
                if (write.write[f]) node.field(f) = write.values.field(f);
            }
        }
    });
}

std::string PathDocument::PasteObjects(const std::vector<PathObject>& objects, float dx, float dy,
                                       const char* name) {
    // The text says why the paste was refused. An empty text means that it was done, or that there
    // was nothing to paste.
    std::string refusal = PasteRefusal(*network_, objects);
    if (!refusal.empty() || objects.empty()) return refusal;
    const int first = network_->objectCount + 1;
    const int last = network_->objectCount + static_cast<int>(objects.size());
    // The offset in whole file units (1/16 of a unit), so that whole file
    // coordinates stay whole and pasted ends can meet ends placed on that grid.
    dx = std::round(dx * kFileUnitsPerUnit) / kFileUnitsPerUnit;
    // A dy of 2.53 is 40.48 file units, rounds to 40 and becomes 2.5.
    dy = std::round(dy * kFileUnitsPerUnit) / kFileUnitsPerUnit;
    Run(name, Objects(first, last), Merge::No, [&] {
        for (std::size_t i = 0; i < objects.size(); ++i) {
            PathObject& object = network_->objects[first + static_cast<int>(i)];
            object = objects[i];
            for (PathNode& node : object.nodes) {
                if (node.kind == 0.0f) continue;
                node.x += dx;
                node.y += dy;
            }
        }
        // Raised before the snap and the choice of nodes, so both work on a network whose count
        // takes in the pasted objects.
        network_->objectCount = last;
        SnapPastedEnds(*network_, first, last);
        // Handed over through setAfter_, since the filled slots count as relinked and Run would
        // drop their nodes from a set written straight to nodeSet_.
        setAfter_ = NodesOfObjects(*network_, [&] {
            std::vector<int> numbers;
            for (int g = first; g <= last; ++g) numbers.push_back(g);
            return numbers;
        }());
    });
    return {};
}

// --- New, Load and Import -----------------------------------------------------------------

void PathDocument::ClearNetwork() {
    // Slots above objectCount are kept empty, so they need no watching. The qualifier picks the
    // free function, which the method of the same name hides.
    Run("New", Objects(0, network_->objectCount), Merge::No, [&] { vantrel::ClearNetwork(*network_); });
}

ReadOutcome PathDocument::ReadSection(std::string_view text, ReadRules rules, ReadProgress* progress) {
    ReadOutcome outcome;
    const char* name = rules == ReadRules::Load ? "Load" : "Import";
    // A section may fill any slot, so the whole table is watched and copied beforehand.
    Run(name, WholeTable(), Merge::No, [&] { outcome = ReadPathSection(text, *network_, rules, progress); });
    return outcome;
}

ReadOutcome PathDocument::LoadSection(std::string_view text, ReadProgress* progress) {
    // This method does not go through Run, so it closes the gesture and notes the earlier state
    // itself.
    EndOpenGesture();
    const std::int32_t count = network_->objectCount;
    const Selection selection = selection_;
    const ConnectState connect = editor_.connect;
    // The table as it was goes to the undo step whole: the one copy a Load
    // makes, and the step needs no list of objects before and after. The
    // empty table of a window just opened is not even copied.
    std::shared_ptr<PathNetwork> before;
    if (!IsEmptyTable(*network_)) before = std::make_shared<PathNetwork>(*network_);
    const PathNetwork& was = before ? *before : EmptyTable();
    vantrel::ClearNetwork(*network_);
    const ReadOutcome outcome = ReadPathSection(text, *network_, ReadRules::Load, progress);
    // One notice that has the lists made afresh.
    DocumentChange change = ObjectsBetween(was, *network_);
    // Set even if the count is the same, so that the notice goes out whatever was loaded.
    change.count = true;
    change.restored = true;
    change.selection = !SameSelection(selection, selection_);
    change.connection = !SameConnection(connect, editor_.connect);
    // Compares with the old table, so it has to come before that table is handed over in the next
    // line.
    change.nodeSet = KeepSetValid(was);
    RecordTable(std::move(before), count, selection, change);
    Notify(change);
    return outcome;
}

void PathDocument::BeginCommand(std::string name) {
    // Commands nest. The outermost one gives the name, and inner ones add their edits to its step.
    if (commandDepth_++ > 0) return;
    commandName_ = std::move(name);
    commandRecorded_ = false;
    EndOpenGesture();
}

void PathDocument::EndCommand() {
    // With two commands open the first call lowers the depth to 1 and returns; the second reaches
    // 0 and tells. The depth is already 0 when Notify runs, or the notice would be put back among
    // the pending ones.
    if (commandDepth_ > 0 && --commandDepth_ > 0) return;
    // The command's changes, and a gesture it ended, told as one notice.
    Notify(std::exchange(pendingNotice_, DocumentChange{}));
}

void PathDocument::Rewrite(const std::function<void(PathNetwork&, Selection&)>& change) {
    change(*network_, selection_);
    // Steps hold the full contents of their slots. After a change that was not recorded, undoing
    // one would write old contents over it.
    history_.Clear();
    EndOpenGesture();
    DocumentChange all = WholeTable();
    all.count = all.selection = all.types = true;
    // Read before the set is cleared in the next line.
    all.nodeSet = !nodeSet_.Empty();
    nodeSet_.Clear();
    Notify(all);
}

void PathDocument::RestoreSession(const PathNetwork& network, Selection selection, History history) {
    EndOpenGesture();
    *network_ = network;
    selection_ = selection;
    editor_.connect = ConnectState{};
    // The listener belongs to this document's history, so it is carried over the assignment and
    // set again on the new one.
    HistoryListener* listener = history_.Listener();
    history_ = std::move(history);
    history_.SetListener(listener);
    // What the earlier session wrote is not known here: the network counts as changed.
    savedState_ = ~std::uint64_t{0};
    DocumentChange all = WholeTable();
    all.count = all.selection = all.types = all.connection = all.restored = true;
    Notify(all);
}

// --- Undo and redo --------------------------------------------------------------------

std::string PathDocument::UndoName() const {
    const HistoryStep* step = history_.NextUndo();
    return step ? step->name : std::string();
}

std::string PathDocument::RedoName() const {
    const HistoryStep* step = history_.NextRedo();
    return step ? step->name : std::string();
}

void PathDocument::Apply(const HistoryStep& step, bool forward) {
    DocumentChange change;
    if (step.HoldsTable()) {
        // The step's table and the live one change places; counts too.
        if (!step.table) step.table = std::make_shared<PathNetwork>();
        // Taken before the swap, while the two tables still stand on their own sides.
        change = ObjectsBetween(*step.table, *network_);
        // Swapping serves both directions: after an undo the step holds the loaded table, and a
        // redo puts it back without another copy.
        std::swap(network_->objects, step.table->objects);
        std::swap(network_->objectCount, step.table->objectCount);
    }
    change.restored = true;
    for (const ObjectChange& c : step.objects) {
        network_->objects[c.slot] = forward ? c.after : c.before;
        change.AddObject(c.slot);
        change.types = change.types || c.before.type != c.after.type;
    }
    network_->objectCount = forward ? step.countAfter : step.countBefore;
    const Selection selection = selection_;
    selection_ = forward ? step.selectionAfter : step.selectionBefore;
    change.count = step.countBefore != step.countAfter;
    change.selection = !SameSelection(selection, selection_);
    // After the swap the step's table is the state just left, which is what the set is checked
    // against. For a list of objects the direction does not matter, as the test for relinking is
    // symmetric.
    change.nodeSet = step.HoldsTable() ? KeepSetValid(*step.table) : KeepSetValid(step.objects);
    Notify(change);
}

bool PathDocument::Undo() { return Step(false); }

bool PathDocument::Redo() { return Step(true); }

bool PathDocument::Step(bool forward) {
    // While nodes are being collected, undo and redo both just leave that mode. It counts as
    // handled, and no step of the history is applied.
    if (editor_.connect.connectMode != 0) {
        Run("Connection Object", {}, Merge::No, [&] { editor_.EndCollecting(); });
        return true;
    }
    EndOpenGesture();
    const HistoryStep* step = forward ? history_.NextRedo() : history_.NextUndo();
    if (!step) {
        // With nothing to apply, no notice would follow to carry the end of the gesture.
        TellGestureEnded();
        return false;
    }
    // The step is fetched before the history moves, as the next one would be another after it. The
    // history moves before Apply tells observers, so UndoName and RedoName already fit the new
    // state.
    forward ? history_.StepForward() : history_.StepBack();
    Apply(*step, forward);
    return true;
}

}  // namespace vantrel
