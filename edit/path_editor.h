// The editing operations on the path network and the link rules that keep
// every object consistent: each live node's kind says whether it is an end
// node (1) or an inner node (2), and an object's nodes stand in canonical
// order (inner nodes, end nodes, empty slots). No window and no requests to
// one: the document tells its observers what an operation changed.
#pragma once

#include "edit/edit_operations.h"
#include "model/link_rules.h"
#include "model/path_network.h"

namespace vantrel {

// The link rules that edits apply (IsEndNode itself is in model/link_rules.h).
void ReclassifyNode(PathNetwork& net, int g, int n);  // n == -1 does nothing
NodeOrder SortNodes(PathNetwork& net, int g);  // where each node went

class PathEditor final : public EditOperations {
public:
    PathEditor(PathNetwork& net, Selection& selection);

    void CreateObject(ObjectType type, WorldPoint point) override;
    void AddNode(WorldPoint point) override;
    NodeOrder DeleteNode(int g, int n) override;
    void MoveSelectedNode(WorldPoint point) override;
    void MatchUpNodes(NodeRef a, NodeRef b) override;

    void SetNextNode(int g, int n, int t) override;
    void MakeRootNode(int g, int r) override;
    void ToggleConnection() override;
    void CollectConnectionNode(NodeRef ref) override;
    void SetSelection(Selection selection) override { sel_ = selection; }

    // The gestures with their conditions, for the view to forward a pick to.
    // Left click with Ctrl+Shift: false when no object is selected (the press
    // then goes on as an ordinary one); with an object but no node it changes
    // nothing; otherwise SetNextNode on the selected node.
    bool SetNextNodeGesture(NodeRef first, NodeRef second);
    // Right double-click with Ctrl: MakeRootNode when the pick found a node of
    // the selected object (the second node preferred); otherwise nothing.
    void MakeRootNodeGesture(NodeRef first, NodeRef second);

    // Placing is the document's gesture (PathDocument::Placing): the editor
    // alone places nothing.
    bool Placing() const override { return false; }
    void StopPlacing() override {}
    const ConnectState& Connection() const override { return connect; }
    // MoveSelectedNode for the node being placed: one that lands on another
    // object's end takes the end's height while it stands there (with
    // takeNeighbourHeight), and gets back the height it was added with.
    void MovePlacedNode(WorldPoint point);

    // Ends collecting connection nodes without building anything.
    void EndCollecting();

    // A node added after a node takes that node's height instead of 9, and
    // a node being placed that lands on another object's end takes the
    // end's height while it stands there.
    bool takeNeighbourHeight = false;
    ConnectState connect;
    // Set when a creation was refused because the table is full; the
    // document reads it back and clears it.
    bool networkFull = false;

private:
    void BuildConnectionObject();

    PathNetwork& net_;
    Selection& sel_;
    float placedHeight_ = 9.0f;  // the height the node being placed was added with
};

}  // namespace vantrel
