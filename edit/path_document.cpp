#include "edit/path_document.h"

#include <algorithm>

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

}  // namespace

PathDocument::PathDocument(RefreshSink& sink)
    : network_(std::make_unique<PathNetwork>()), editor_(*network_, selection_, sink) {}

void PathDocument::AddObserver(DocumentObserver* observer) {
    if (observer && std::find(observers_.begin(), observers_.end(), observer) == observers_.end()) {
        observers_.push_back(observer);
    }
}

void PathDocument::RemoveObserver(DocumentObserver* observer) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

void PathDocument::Notify(const DocumentChange& change) {
    if (change.Empty()) return;
    // A copy: an observer may stop observing while it is told.
    const std::vector<DocumentObserver*> observers = observers_;
    for (DocumentObserver* observer : observers) observer->DocumentChanged(*this, change);
}

bool PathDocument::ExistingObject(int g) const { return slots::ExistingObject(*network_, g); }

template <typename Operation>
void PathDocument::Run(DocumentChange change, Operation&& operation) {
    const int count = network_->objectCount;
    const Selection selection = selection_;
    const ConnectState connect = editor_.connect;
    operation();
    // New objects take the slots above the old count.
    if (network_->objectCount > count) change.AddObjects(count + 1, network_->objectCount);
    change.count = change.count || network_->objectCount != count;
    change.selection = change.selection || !SameSelection(selection, selection_);
    change.connection = change.connection || !SameConnection(connect, editor_.connect);
    Notify(change);
}

// --- Gestures --------------------------------------------------------------------

void PathDocument::CreateObject(ObjectType type, WorldPoint point) {
    Run({}, [&] { editor_.CreateObject(type, point); });
}

void PathDocument::AddNode(WorldPoint point) {
    DocumentChange change;
    change.AddObject(selection_.selectedObject);
    Run(change, [&] { editor_.AddNode(point); });
}

void PathDocument::DeleteNode(int g, int n) {
    DocumentChange change;
    change.AddObject(g);
    Run(change, [&] { editor_.DeleteNode(g, n); });
}

void PathDocument::MoveSelectedNode(WorldPoint point) {
    DocumentChange change;
    change.AddObject(selection_.selectedObject);
    Run(change, [&] { editor_.MoveSelectedNode(point); });
}

void PathDocument::MatchUpNodes(NodeRef a, NodeRef b) {
    DocumentChange change;
    if (a != 0 && slots::ValidRef(b)) change.AddObject(NodeRefObject(b));
    Run(change, [&] { editor_.MatchUpNodes(a, b); });
}

void PathDocument::SetNextNode(int g, int n, int t) {
    DocumentChange change;
    change.AddObject(g);
    Run(change, [&] { editor_.SetNextNode(g, n, t); });
}

void PathDocument::MakeRootNode(int g, int r) {
    DocumentChange change;
    change.AddObject(g);
    Run(change, [&] { editor_.MakeRootNode(g, r); });
}

bool PathDocument::SetNextNodeGesture(NodeRef first, NodeRef second) {
    DocumentChange change;
    change.AddObject(selection_.selectedObject);
    bool handled = false;
    Run(change, [&] { handled = editor_.SetNextNodeGesture(first, second); });
    return handled;
}

void PathDocument::MakeRootNodeGesture(NodeRef first, NodeRef second) {
    DocumentChange change;
    change.AddObject(selection_.selectedObject);
    Run(change, [&] { editor_.MakeRootNodeGesture(first, second); });
}

void PathDocument::ToggleConnection() {
    Run({}, [&] { editor_.ToggleConnection(); });
}

void PathDocument::CollectConnectionNode(NodeRef ref) {
    Run({}, [&] { editor_.CollectConnectionNode(ref); });
}

void PathDocument::SetSelection(Selection selection) {
    Run({}, [&] { editor_.SetSelection(selection); });
}

// --- The node editor's writes --------------------------------------------------------

void PathDocument::SetNode(int g, int n, const PathNode& node) {
    if (!slots::ValidObject(g) || !slots::ValidNode(n)) return;
    DocumentChange change;
    change.AddObject(g);
    Run(change, [&] { slots::At(*network_, g, n) = node; });
}

void PathDocument::SetColumn(int g, int field, float value) {
    if (g < 0 || g >= PathNetwork::kSlots || field < 0 || field >= PathNode::kFieldCount) return;
    DocumentChange change;
    change.AddObject(g);
    Run(change, [&] {
        for (PathNode& node : network_->objects[g].nodes) {
            if (node.kind == 0) break;  // tested before the write, so a kind of 0 still runs on
            node.field(field) = value;
        }
    });
}

void PathDocument::SetObjectType(int g, ObjectType type) {
    DocumentChange change;
    if (g >= 0 && g < PathNetwork::kSlots) change.AddObject(g);
    Run(change, [&] {
        if (g >= 0 && g < PathNetwork::kSlots) network_->objects[g].type = type;
        selection_ = Selection{0, -1};
    });
}

// --- New, Load and Import -----------------------------------------------------------------

void PathDocument::ClearNetwork() {
    DocumentChange change;
    change.AddObjects(0, std::min<int>(network_->objectCount, PathNetwork::kSlots - 1));
    Run(change, [&] { vantrel::ClearNetwork(*network_); });
}

ReadOutcome PathDocument::ReadSection(std::string_view text, ReadRules rules, ReadProgress* progress) {
    DocumentChange change;
    // Load's rules clear what was there first.
    if (rules == ReadRules::Load) change.AddObjects(0, std::min<int>(network_->objectCount, PathNetwork::kSlots - 1));
    ReadOutcome outcome;
    Run(change, [&] { outcome = ReadPathSection(text, *network_, rules, progress); });
    return outcome;
}

void PathDocument::Rewrite(const std::function<void(PathNetwork&, Selection&)>& change) {
    DocumentChange all;
    all.AddObjects(0, PathNetwork::kSlots - 1);
    all.count = all.selection = true;
    Run(all, [&] { change(*network_, selection_); });
}

}  // namespace vantrel
