// The editing operations the view's gestures start, and the editing state
// the input dispatcher reads.
#pragma once

#include <array>
#include <string_view>

#include "edit/command_result.h"
#include "edit/connect_state.h"
#include "edit/document_change.h"
#include "edit/gesture.h"
#include "edit/node_set.h"
#include "model/path_network.h"

namespace vantrel {

// The Ctrl+Shift click's target for node n from a pick (first, second; 0 for
// none): the second node when there is one, else the first; -1 when there is
// none or its index is n itself, else its index within its object.
int NextNodeTarget(NodeRef first, NodeRef second, int n);

// Where an edit moved an object's nodes: order[s] is the slot that the node
// now in slot s stood in before.
using NodeOrder = std::array<int, PathObject::kNodeSlots>;

inline NodeOrder SameOrder() {
    NodeOrder order{};
    for (int s = 0; s < PathObject::kNodeSlots; ++s) order[s] = s;
    return order;
}

// PathEditor implements it; tests put a recorder here to see which
// operation a message starts.
class EditOperations {
public:
    virtual ~EditOperations() = default;
    virtual void CreateObject(ObjectType type, WorldPoint point) = 0;
    virtual void AddNode(WorldPoint point) = 0;
    // Returns where the nodes that stay went (the identity when nothing changed).
    virtual NodeOrder DeleteNode(int g, int n) = 0;
    virtual void MoveSelectedNode(WorldPoint point) = 0;
    virtual void MatchUpNodes(NodeRef a, NodeRef b) = 0;
    virtual void SetNextNode(int g, int n, int t) = 0;
    virtual void MakeRootNode(int g, int r) = 0;
    virtual void ToggleConnection() = 0;
    virtual void CollectConnectionNode(NodeRef ref) = 0;
    // A change of the selection alone (a click on a node, a double-click).
    virtual void SetSelection(Selection selection) = 0;

    // A new node follows the pointer: placing is a gesture the document
    // holds from the creation on, and StopPlacing commits it.
    virtual bool Placing() const = 0;
    virtual void StopPlacing() = 0;
    // Opens a gesture (see edit/gesture.h): the moves until its Commit are
    // one step named `name`. An implementation without a history returns an
    // inert scope.
    virtual Gesture BeginGesture(const char* name) {
        static_cast<void>(name);
        return {};
    }
    virtual const ConnectState& Connection() const = 0;
    // Who hears of every change made through these operations or beside
    // them (a command, an undo), as the document tells its observers. An
    // implementation that tells nobody ignores them.
    virtual void AddObserver(DocumentObserver* observer) { static_cast<void>(observer); }
    virtual void RemoveObserver(DocumentObserver* observer) { static_cast<void>(observer); }

    // The set of selected nodes beside the selection, and the bulk edits the
    // gestures start on it. An implementation without a set ignores them.
    virtual const NodeSet& SelectedNodes() const {
        static const NodeSet kNone;
        return kNone;
    }
    virtual void SetSelectedNodes(NodeSet set) { static_cast<void>(set); }
    // Every node of `nodes` moves by (dx, dy); the moves of one drag make one step.
    virtual void MoveNodes(const NodeSet& nodes, float dx, float dy) {
        static_cast<void>(nodes), static_cast<void>(dx), static_cast<void>(dy);
    }
    virtual void DeleteNodes(const NodeSet& nodes) { static_cast<void>(nodes); }
    // The editor command named `name` (edit/command_table), as its menu item
    // runs it with nothing given: the view's keys that are a menu's command.
    virtual CommandResult RunCommand(std::string_view name) {
        static_cast<void>(name);
        return CommandResult::Refused("No such command.");
    }
};

}  // namespace vantrel
