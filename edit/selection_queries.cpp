/*
 * Answers questions about a network and a set of nodes without changing either: which nodes a box,
 * a list of objects or a chain of joints takes in, what a selection measures and shares, and
 * whether a write or a paste stays within the limits. The node lists rest on an object's live
 * nodes standing before its empty slots, so a scan ends at the first kind of 0. Range and capacity
 * answers come from the network check's own rules and totals, run on a throwaway network, so
 * editing and checking agree. Nothing is kept between calls.
 */
#include "edit/selection_queries.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <numeric>

#include "model/check/check_context.h"
#include "model/check/game_joints.h"
#include "model/check/network_check.h"
#include "model/check/rules.h"
#include "model/check/table_totals.h"

namespace vantrel {

namespace {

// Clamped so that a count outside the table can never lead a loop past the last slot; with a count
// of 0 the loops from 1 run not at all.
int LastObject(const PathNetwork& net) { return std::clamp<int>(net.objectCount, 0, PathNetwork::kSlots - 1); }

// The switches hide whole objects by type; take then decides node by node.
template <class Take>
NodeSet ShownNodesWhere(const PathNetwork& net, const DisplaySwitches& switches, Take take) {
    std::vector<NodeRef> refs;
    for (int g = 1; g <= LastObject(net); ++g) {
        const PathObject& object = net.objects[g];
        if (!switches.Shows(object.type)) continue;
        for (int n = 0; n < PathObject::kNodeSlots && object.nodes[n].kind != 0.0f; ++n) {
            if (take(object.nodes[n])) refs.push_back(MakeNodeRef(g, n));
        }
    }
    return NodeSet(std::move(refs));  // already ascending
}

// Union-find over object numbers.
int Root(std::vector<int>& parent, int g) {
    while (parent[g] != g) g = parent[g] = parent[parent[g]];
    // The loop also shortens the path it walks: in a chain 4, 3, 2, 1 with root 1, asking for 4
    // leaves 4 pointing at 2.
    return g;
}

// std::to_chars ignores the locale, so the decimal sign is a point everywhere.
std::string OneDecimal(double value) {
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 1).ptr;
    return std::string(text, end);
}

}  // namespace

// Commas go in from the right, so an insertion never shifts a position still to come: 1234567
// becomes 1234,567 and then 1,234,567. Three digits or fewer start at 0 or below and stay as they
// are.
std::string Grouped(long long value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, ",");
    return (value < 0 ? "-" : "") + digits;
}

// The two points may be any opposite corners, in either order; a node exactly on an edge counts as
// inside.
NodeSet NodesInBox(const PathNetwork& net, const DisplaySwitches& switches, float x1, float y1, float x2,
                   float y2) {
    const float left = std::min(x1, x2), right = std::max(x1, x2);
    const float bottom = std::min(y1, y2), top = std::max(y1, y2);
    return ShownNodesWhere(net, switches, [&](const PathNode& node) {
        return node.x >= left && node.x <= right && node.y >= bottom && node.y <= top;
    });
}

NodeSet ShownNodes(const PathNetwork& net, const DisplaySwitches& switches) {
    return ShownNodesWhere(net, switches, [](const PathNode&) { return true; });
}

// Numbers outside 1..objectCount are skipped, and the display switches play no part here.
NodeSet NodesOfObjects(const PathNetwork& net, const std::vector<int>& objects) {
    std::vector<NodeRef> refs;
    for (int g : objects) {
        if (g < 1 || g > LastObject(net)) continue;
        const PathObject& object = net.objects[g];
        for (int n = 0; n < PathObject::kNodeSlots && object.nodes[n].kind != 0.0f; ++n) {
            refs.push_back(MakeNodeRef(g, n));
        }
    }
    return NodeSet(std::move(refs));
}

// Comparing with the last number alone is enough because the set keeps the nodes of one object
// together.
std::vector<int> ObjectsOf(const NodeSet& set) {
    std::vector<int> objects;
    for (NodeRef ref : set.Refs()) {
        if (objects.empty() || objects.back() != NodeRefObject(ref)) objects.push_back(NodeRefObject(ref));
    }
    return objects;
}

// Works on whole objects: one seed node brings in every live node of its object and of all objects
// reached over joints, however many steps away. With joints 2-5 and 5-9, a seed in 2 yields
// objects 2, 5 and 9.
NodeSet ConnectedNodes(const PathNetwork& net, const NodeSet& seeds) {
    const check::CheckContext context(net);
    std::vector<int> parent(PathNetwork::kSlots);
    std::iota(parent.begin(), parent.end(), 0);
    const auto join = [&](NodeRef a, NodeRef b) {
        parent[Root(parent, NodeRefObject(a))] = Root(parent, NodeRefObject(b));
    };
    for (const check::GameJoint& joint : check::FindGameJoints(context)) join(joint.a, joint.b);

    // Roots are marked only after every joint is joined, since a later join can give a group
    // another root and leave an earlier mark behind.
    std::vector<bool> seedRoot(PathNetwork::kSlots, false);
    for (int g : ObjectsOf(seeds)) {
        if (g >= 1 && g < PathNetwork::kSlots) seedRoot[Root(parent, g)] = true;
    }
    std::vector<int> objects;
    for (int g : context.objects()) {
        if (seedRoot[Root(parent, g)]) objects.push_back(g);
    }
    for (int g : ObjectsOf(seeds)) objects.push_back(g);  // a None object joins nothing but stays
    // Seed objects may have been added twice, and std::unique drops only neighbouring duplicates,
    // so the sort must come first.
    std::sort(objects.begin(), objects.end());
    objects.erase(std::unique(objects.begin(), objects.end()), objects.end());
    return NodesOfObjects(net, objects);
}

// A link counts only when both its ends are in the set. Node 0 at (0, 0) linked to an unlinked
// node 1 at (3, 4) gives "2 nodes in 1 object, 5.0 units of path"; node 0 alone gives 0.0. The
// references index the table unchecked, so the set must fit this network.
std::string SelectionText(const PathNetwork& net, const NodeSet& set) {
    if (set.Empty()) return {};
    double length = 0;
    for (NodeRef ref : set.Refs()) {
        const PathObject& object = net.objects[NodeRefObject(ref)];
        const PathNode& node = object.nodes[NodeRefNode(ref)];
        const int t = LinkIndex(node.nextNode);
        if (t < 0 || !set.Contains(MakeNodeRef(NodeRefObject(ref), t))) continue;
        length += std::hypot(static_cast<double>(object.nodes[t].x) - node.x,
                             static_cast<double>(object.nodes[t].y) - node.y);
    }
    const long long nodes = static_cast<long long>(set.Size());
    const int objects = set.ObjectCount();
    return Grouped(nodes) + (nodes == 1 ? " node in " : " nodes in ") + Grouped(objects) +
           (objects == 1 ? " object, " : " objects, ") + OneDecimal(length) + " units of path";
}

// A field gets a value only when every node agrees exactly with the first one; a set of one node
// therefore shares all its fields, and an empty set none.
SharedFields SharedValues(const PathNetwork& net, const NodeSet& set) {
    SharedFields shared;
    if (set.Empty()) return shared;
    const NodeRef first = set.Refs().front();
    const PathNode& base = net.objects[NodeRefObject(first)].nodes[NodeRefNode(first)];
    std::array<bool, PathNode::kFieldCount> mixed{};
    for (NodeRef ref : set.Refs()) {
        const PathNode& node = net.objects[NodeRefObject(ref)].nodes[NodeRefNode(ref)];
        for (int f = 0; f < PathNode::kFieldCount; ++f) mixed[f] = mixed[f] || node.field(f) != base.field(f);
    }
    for (int f = 0; f < PathNode::kFieldCount; ++f) {
        if (!mixed[f]) shared[f] = base.field(f);
    }
    return shared;
}

bool FieldWrite::Any() const { return std::find(write.begin(), write.end(), true) != write.end(); }

std::vector<std::string> RangeProblems(const FieldWrite& write) {
    // One node holding the written values, read by the check's own range rules.
    auto probe = std::make_unique<PathNetwork>();
    probe->objectCount = 1;
    probe->objects[1].type = ObjectType::Car;
    PathNode& node = probe->objects[1].nodes[0];
    node.kind = 1;
    node.nextNode = -1;
    // Only the fields marked for writing are copied, so leftover numbers in the others cannot
    // raise a message.
    for (int f = 0; f < PathNode::kFieldCount; ++f) {
        if (write.write[f]) node.field(f) = write.values.field(f);
    }
    const check::CheckContext context(*probe);
    check::Findings findings;
    for (const auto rule : {check::CheckLaneRange, check::CheckSpeedRange, check::CheckWidenessRange,
                            check::CheckSpawnRange}) {
        rule(context, findings);
    }
    std::vector<std::string> lines;
    for (const check::Finding& finding : findings) lines.push_back(finding.message);
    return lines;
}

std::string TableOverflow::Text() const {
    return "the network would hold " + Grouped(would) + " " + table + ", " + Grouped(Excess()) +
           (gameTable ? " more than the game's " : " more than its ") + Grouped(limit);
}

// Reports the first limit exceeded, in the order tested, or nothing when the paste fits. The
// object count must be tested first: the copy below relies on the objects fitting into the scratch
// table.
std::optional<TableOverflow> PasteOverflow(const PathNetwork& net, const std::vector<PathObject>& objects) {
    const long long count = static_cast<long long>(net.objectCount) + static_cast<long long>(objects.size());
    if (count > PathNetwork::kCapacity) return TableOverflow{"objects", count, PathNetwork::kCapacity, false};
    auto pasted = std::make_unique<PathNetwork>();
    pasted->objectCount = static_cast<std::int32_t>(objects.size());
    // Slot 0 is not counted as an object, so the pasted ones start at slot 1.
    std::copy(objects.begin(), objects.end(), pasted->objects.begin() + 1);
    // Adding the totals of the two networks gives those after the paste without building the
    // joined table.
    const check::TableTotals before = check::CountTotals(net);
    check::TableTotals after = before;
    after += check::CountTotals(*pasted);
    const struct {
        long long before, after, limit;
        const char* what;
    } tables[] = {
        {before.vehicleObjects, after.vehicleObjects, check::kMaxVehicleObjects, "car and boat objects"},
        {before.pedObjects, after.pedObjects, check::kMaxPedObjects, "ped objects"},
        {before.innerNodes, after.innerNodes, check::kMaxInnerNodes, "inner nodes"},
        {before.vehicleEnds, after.vehicleEnds, check::kMaxEndNodesPerGraph, "end nodes of car and boat objects"},
        {before.pedEnds, after.pedEnds, check::kMaxEndNodesPerGraph, "end nodes of ped objects"},
    };
    for (const auto& table : tables) {
        // A table already past its limit is the check's to report; only one
        // the paste takes past it refuses.
        if (table.after <= table.limit || table.after == table.before) continue;
        // Landing exactly on a limit passes. With a limit of 100, going from 90 to 110 or from 120
        // to 125 is refused, while staying at 120 is not.
        return TableOverflow{table.what, table.after, table.limit, true};
    }
    return std::nullopt;
}

// An empty result means the paste may go ahead.
std::string PasteRefusal(const PathNetwork& net, const std::vector<PathObject>& objects) {
    const std::optional<TableOverflow> overflow = PasteOverflow(net, objects);
    return overflow ? overflow->Text() : std::string();
}

}  // namespace vantrel
