// The view's dispatcher drives its PathEditor through EditOperations. Kept in
// a file of its own so that tests with a recorder do not pull in the editor.
#include "view/input_dispatch.h"

namespace vantrel {

namespace {

// Forwards each edit unchanged to the PathEditor it was built with and keeps no state of its own,
// so Placing and Connection answer from the editor as it is at the call.
class PathEditorOperations final : public EditOperations {
public:
    explicit PathEditorOperations(PathEditor& editor) : editor_(editor) {}

    void CreateObject(ObjectType type, WorldPoint point) override { editor_.CreateObject(type, point); }
    void AddNode(WorldPoint point) override { editor_.AddNode(point); }
    void DeleteNode(int g, int n) override { editor_.DeleteNode(g, n); }
    void MoveSelectedNode(WorldPoint point) override { editor_.MoveSelectedNode(point); }
    void MatchUpNodes(NodeRef a, NodeRef b) override { editor_.MatchUpNodes(a, b); }
    void SetNextNode(int g, int n, int t) override { editor_.SetNextNode(g, n, t); }
    void MakeRootNode(int g, int r) override { editor_.MakeRootNode(g, r); }
    void ToggleConnection() override { editor_.ToggleConnection(); }
    void CollectConnectionNode(NodeRef ref) override { editor_.CollectConnectionNode(ref); }

    // A placingNode of 0 means that no node follows the pointer.
    bool Placing() const override { return editor_.placingNode != 0; }
    // Clears only the marker; the call itself neither moves nor deletes the node that was being
    // placed.
    void StopPlacing() override { editor_.placingNode = 0; }
    // Hands out the editor's own state by reference, not a snapshot: a caller that keeps it sees
    // later changes.
    const ConnectState& Connection() const override { return editor_.connect; }

private:
    // Not owned: the editor has to outlive this adapter, and so the dispatcher that uses it.
    PathEditor& editor_;
};

}  // namespace

InputDispatcher::InputDispatcher(PathNetwork& net, Selection& selection, PathEditor& editor,
                                 Camera& camera, InputHost& host)
    : ownedOps_(std::make_unique<PathEditorOperations>(editor)),
      net_(net),
      sel_(selection),
      ops_(*ownedOps_),
      camera_(camera),
      host_(host) {}

}  // namespace vantrel
