// A window for the dispatcher without a window: the host answers picks and
// ground points from a table and records every request (capture, camera
// repaints), the operations record which one a message started. Both write
// to one log, in order.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "view/input_dispatch.h"

namespace vantrel::test {

using Log = std::vector<std::string>;

std::string Num(float v);  // shortest round-trip text, locale-free

class FakeInputHost : public InputHost {
public:
    explicit FakeInputHost(Log& log) : log_(log) {}

    ModifierKeys keys;
    std::map<std::pair<int, int>, std::pair<NodeRef, NodeRef>> picks;  // absent: (0, 0)
    bool worldFails = false;  // a projection that cannot be inverted
    // Points where a following node snaps, and where to; absent: no snap.
    std::map<std::pair<int, int>, WorldPoint> snaps;
    // Where no snap is: the end that already meets `meets` under the pointer, 0 for none.
    NodeRef paired = 0;
    NodeRef meets = 0;
    bool capture = false;

    // The ground under (x, y) is (10 x, -10 y): easy to read in a log.
    static WorldPoint GroundUnder(ClientPoint p);

    ModifierKeys Modifiers() override { return keys; }
    std::pair<NodeRef, NodeRef> PickNodes(ClientPoint p) override;
    bool ScreenToWorld(ClientPoint p, WorldPoint& out) override;
    SnapTarget FindSnap(ClientPoint p, WorldPoint ground) override;
    bool HasCapture() const override { return capture; }
    void TakeCapture() override;
    void ReleaseCapture() override;
    void Repaint() override;
    void Note(const std::string& text) override { log_.push_back("Note " + text); }
    std::vector<NodeRef> under;  // the nodes NodesUnder answers, wherever the pointer is
    std::vector<NodeRef> NodesUnder(ClientPoint) override { return under; }
    DisplaySwitches Shown() override { return {}; }

private:
    Log& log_;
};

// Records the operations; selection changes are carried out on `selection`
// without a log line, as the document does them without a request.
class RecordingOperations : public EditOperations {
public:
    RecordingOperations(Log& log, Selection& selection) : log_(log), selection_(selection) {}

    bool placing = false;
    ConnectState connect;

    void CreateObject(ObjectType type, WorldPoint point) override;
    void AddNode(WorldPoint point) override;
    NodeOrder DeleteNode(int g, int n) override;
    void MoveSelectedNode(WorldPoint point) override;
    void MatchUpNodes(NodeRef a, NodeRef b) override;
    void SetNextNode(int g, int n, int t) override;
    void MakeRootNode(int g, int r) override;
    void ToggleConnection() override;
    void CollectConnectionNode(NodeRef ref) override;  // also counts, as collecting does
    bool Placing() const override { return placing; }
    void StopPlacing() override { placing = false; }
    const ConnectState& Connection() const override { return connect; }
    void SetSelection(Selection selection) override { selection_ = selection; }

    // The set of selected nodes, kept here; its bulk edits are logged.
    NodeSet set;
    const NodeSet& SelectedNodes() const override { return set; }
    void SetSelectedNodes(NodeSet nodes) override {
        log_.push_back("Set " + std::to_string(nodes.Size()));
        set = std::move(nodes);
    }
    void MoveNodes(const NodeSet& nodes, float dx, float dy) override {
        log_.push_back("MoveNodes " + std::to_string(nodes.Size()) + " " + Num(dx) + "," + Num(dy));
    }
    void DeleteNodes(const NodeSet& nodes) override { log_.push_back("DeleteNodes " + std::to_string(nodes.Size())); }
    CommandResult RunCommand(std::string_view name) override {
        log_.push_back(std::string(name) + " " + std::to_string(set.Size()));
        return CommandResult::Done();
    }

private:
    Log& log_;
    Selection& selection_;
};

// Modifier combinations by name.
namespace keys {
inline constexpr ModifierKeys None{};
inline constexpr ModifierKeys LShift{true, false, false, false};
inline constexpr ModifierKeys RShift{false, true, false, false};
inline constexpr ModifierKeys LCtrl{false, false, true, false};
inline constexpr ModifierKeys RCtrl{false, false, false, true};
inline constexpr ModifierKeys LCtrlLShift{true, false, true, false};
inline constexpr ModifierKeys RCtrlRShift{false, true, false, true};
inline constexpr ModifierKeys LCtrlRShift{false, true, true, false};
inline constexpr ModifierKeys RCtrlLShift{true, false, false, true};
inline constexpr ModifierKeys All{true, true, true, true};
}  // namespace keys

// Points with a known pick. The selected object in most cases is 5, node 2.
namespace at {
inline constexpr ClientPoint Empty{100, 100};        // nothing
inline constexpr ClientPoint Own{10, 10};            // object 5 node 3
inline constexpr ClientPoint OtherThenOwn{20, 20};   // object 2 node 1, then object 5 node 4
inline constexpr ClientPoint Self{30, 30};           // object 5 node 2
inline constexpr ClientPoint Other{40, 40};          // object 2 node 1
inline constexpr ClientPoint TwoOther{50, 50};       // object 2 node 1, then object 3 node 1
inline constexpr ClientPoint SelfThenOwn{60, 60};    // object 5 node 2, then object 5 node 3
}  // namespace at

// The dispatcher over a recorder, with the state a case starts from.
struct DispatchRig {
    DispatchRig();

    Log log;
    std::unique_ptr<PathNetwork> net = std::make_unique<PathNetwork>();
    Selection sel;
    Camera camera;
    FakeInputHost host{log};
    RecordingOperations ops{log, sel};
    InputDispatcher input{*net, sel, ops, camera, host};

    // One of the tools' options, the others kept.
    void SetOption(bool ToolOptions::*flag, bool on) {
        ToolOptions options = input.Options();
        options.*flag = on;
        input.SetOptions(options);
    }
};

}  // namespace vantrel::test
