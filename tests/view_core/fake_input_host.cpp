/*
 * Turns the dispatcher's picks, capture changes, repaints and edits into lines of text in one
 * shared log, so that a case can compare the whole sequence with what it expects. The host answers
 * picks, ground points and snaps from tables and flags set beforehand, and the recorder notes an
 * operation with its arguments without editing the network. The rig's constructor fills the pick
 * table and gives two nodes a place before a case sends its message.
 */
#include "fake_input_host.h"

#include <charconv>

namespace vantrel::test {

std::string Num(float v) {
    char buf[32];
    // to_chars writes no terminating zero, so the text ends at res.ptr; 70.0f comes out as 70 and
    // -2.25f as -2.25.
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

namespace {

std::string Args(std::initializer_list<std::string> parts) {
    std::string s = "(";
    bool first = true;
    for (const auto& p : parts) {
        if (!first) s += ",";
        s += p;
        first = false;
    }
    return s + ")";
}

std::string Int(int v) { return std::to_string(v); }

std::string TypeName(ObjectType t) {
    switch (t) {
    case ObjectType::Car: return "Car";
    case ObjectType::Ped: return "Ped";
    case ObjectType::Boat: return "Boat";
    case ObjectType::None: break;
    }
    return "None";
}

}  // namespace

WorldPoint FakeInputHost::GroundUnder(ClientPoint p) {
    WorldPoint w;
    w.x = static_cast<float>(p.x * 10);
    // The sign changes while the value is still an int, so y 0 gives a plain 0 and the log shows
    // no -0.
    w.y = static_cast<float>(-p.y * 10);
    return w;
}

std::pair<NodeRef, NodeRef> FakeInputHost::PickNodes(ClientPoint p) {
    // Logged before the lookup, so a pick over empty ground leaves a line too.
    log_.push_back("Pick" + Args({Int(p.x), Int(p.y)}));
    auto it = picks.find({p.x, p.y});
    return it == picks.end() ? std::pair<NodeRef, NodeRef>{0, 0} : it->second;
}

bool FakeInputHost::ScreenToWorld(ClientPoint p, WorldPoint& out) {
    // out keeps the caller's value when the projection fails.
    if (worldFails) return false;
    out = GroundUnder(p);
    return true;
}

SnapTarget FakeInputHost::FindSnap(ClientPoint p, WorldPoint ground) {
    static_cast<void>(ground);
    auto it = snaps.find({p.x, p.y});
    // meets counts only together with paired: with paired 0, both go out as 0.
    if (it == snaps.end()) return {0, 0, 0, paired, paired != 0 ? meets : 0};
    // The end snapped onto is object 1's first node: only its place is read.
    return {MakeNodeRef(1, 0), it->second.x, it->second.y};
}

void FakeInputHost::TakeCapture() {
    // The flag has to change as well as the log, because HasCapture answers from it.
    capture = true;
    log_.push_back("TakeCapture");
}

void FakeInputHost::ReleaseCapture() {
    capture = false;
    log_.push_back("ReleaseCapture");
}

void FakeInputHost::Repaint() { log_.push_back("Repaint"); }

void RecordingOperations::CreateObject(ObjectType type, WorldPoint p) {
    log_.push_back("CreateObject" + Args({TypeName(type), Num(p.x), Num(p.y)}));
}
void RecordingOperations::AddNode(WorldPoint p) { log_.push_back("AddNode" + Args({Num(p.x), Num(p.y)})); }
NodeOrder RecordingOperations::DeleteNode(int g, int n) {
    log_.push_back("DeleteNode" + Args({Int(g), Int(n)}));
    return SameOrder();
}
void RecordingOperations::MoveSelectedNode(WorldPoint p) {
    log_.push_back("MoveSelectedNode" + Args({Num(p.x), Num(p.y)}));
}
void RecordingOperations::MatchUpNodes(NodeRef a, NodeRef b) {
    log_.push_back("MatchUpNodes" + Args({Int(a), Int(b)}));
}
void RecordingOperations::SetNextNode(int g, int n, int t) {
    log_.push_back("SetNextNode" + Args({Int(g), Int(n), Int(t)}));
}
void RecordingOperations::MakeRootNode(int g, int r) { log_.push_back("MakeRootNode" + Args({Int(g), Int(r)})); }
void RecordingOperations::ToggleConnection() { log_.push_back("ToggleConnection"); }
void RecordingOperations::CollectConnectionNode(NodeRef ref) {
    log_.push_back("CollectConnectionNode" + Args({Int(ref)}));
    // Connection() hands out this count, so the dispatcher can see it grow.
    connect.connectCount++;
}

DispatchRig::DispatchRig() {
    host.picks[{at::Own.x, at::Own.y}] = {MakeNodeRef(5, 3), 0};
    host.picks[{at::OtherThenOwn.x, at::OtherThenOwn.y}] = {MakeNodeRef(2, 1), MakeNodeRef(5, 4)};
    host.picks[{at::Self.x, at::Self.y}] = {MakeNodeRef(5, 2), 0};
    host.picks[{at::Other.x, at::Other.y}] = {MakeNodeRef(2, 1), 0};
    host.picks[{at::TwoOther.x, at::TwoOther.y}] = {MakeNodeRef(2, 1), MakeNodeRef(3, 1)};
    host.picks[{at::SelfThenOwn.x, at::SelfThenOwn.y}] = {MakeNodeRef(5, 2), MakeNodeRef(5, 3)};
    sel = {5, 2};
    net->objectCount = 5;
    net->objects[2].nodes[1].x = 30;
    net->objects[2].nodes[1].y = -40;
    net->objects[5].nodes[4].x = 7.5f;
    net->objects[5].nodes[4].y = 2.25f;
}

}  // namespace vantrel::test
