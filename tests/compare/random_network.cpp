/*
 * Builds random road networks for the compare tests and edits them while keeping their links
 * valid. Objects are numbered from 1, and a road's held nodes fill its slots from 0 without gaps,
 * with kind 0 marking an empty slot. Building, extending and cutting a road all end with SetKinds
 * and then SortNodes, in that order because the sort goes by kind. Slot numbers read before such
 * an edit may therefore name other nodes after it. All randomness comes from the caller's
 * generator, so a seed gives the same network again.
 */
#include "tests/compare/random_network.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vantrel::test {

namespace {

// Rounds to the nearest sixteenth of a unit: 10.03 is 160.48 sixteenths and becomes 10.0.
float Sixteenths(double units) { return static_cast<float>(std::round(units * 16.0) / 16.0); }

int Links(const PathObject& object, int slot) {
    int links = object.nodes[slot].nextNode >= 0 ? 1 : 0;
    for (const PathNode& node : object.nodes) links += node.kind != 0 && node.nextNode == static_cast<float>(slot);
    return links;
}

// A node with at most one link, counting both directions, is an end (1), any other an inner node
// (2). Links only asks whether a kind is 0, so changing kinds during the loop doesn't disturb
// later counts.
void SetKinds(PathObject& object) {
    for (int s = 0; s < PathObject::kNodeSlots; ++s) {
        if (object.nodes[s].kind != 0) object.nodes[s].kind = Links(object, s) <= 1 ? 1.0f : 2.0f;
    }
}

}  // namespace

std::unique_ptr<PathNetwork> CopyOf(const PathNetwork& net) { return std::make_unique<PathNetwork>(net); }

PathObject RandomRoad(SplitMix64& random, int nodes, double x, double y) {
    PathObject object;
    const ObjectType types[] = {ObjectType::Car, ObjectType::Car, ObjectType::Ped, ObjectType::Boat};
    object.type = random.pick(types);
    double heading = random.between(0, 6.283185307179586);
    const float lanes = static_cast<float>(1 + random.below(2));
    for (int i = 0; i < nodes; ++i) {
        PathNode& node = object.nodes[i];
        // From the fourth node on, one in four branches off a node before the previous one: node 3
        // then links to 0 or 1. Node 0 gets -1, which means no link.
        const int from = (i > 2 && random.oneIn(4)) ? random.below(i - 1) : i - 1;
        if (i > 0) {
            heading += random.between(-0.5, 0.5);
            const double step = random.between(12, 40);
            x = object.nodes[from].x + step * std::cos(heading);
            y = object.nodes[from].y + step * std::sin(heading);
        }
        // Any kind but 0 will do until SetKinds runs, as it makes Links count the node.
        node.kind = 1;
        node.nextNode = static_cast<float>(from);
        node.x = Sixteenths(x);
        node.y = Sixteenths(y);
        node.z = static_cast<float>(5 + random.below(10));
        node.wideness = static_cast<float>(random.below(3));
        node.flag1 = lanes;
        node.flag2 = lanes;
        node.flag5 = 1;
    }
    SetKinds(object);
    SortNodes(object);
    return object;
}

std::unique_ptr<PathNetwork> RandomNetwork(SplitMix64& random, int count) {
    auto net = std::make_unique<PathNetwork>();
    for (int g = 1; g <= count; ++g) {
        double x = random.between(-1500, 1500);
        double y = random.between(-1500, 1500);
        // About a third of the roads start on a leaf of an earlier road, so networks also contain
        // places where roads meet.
        if (g > 1 && random.oneIn(3)) {
            const PathObject& earlier = net->objects[1 + random.below(g - 1)];
            const std::vector<int> leaves = Leaves(earlier);
            if (!leaves.empty()) {
                x = earlier.nodes[leaves.front()].x;
                y = earlier.nodes[leaves.front()].y;
            }
        }
        net->objects[g] = RandomRoad(random, 2 + random.below(11), x, y);
    }
    net->objectCount = count;
    return net;
}

void ShuffleObjects(PathNetwork& net, SplitMix64& random) {
    // Swaps each object with one at or below its own number, from the top down; slot 0 takes no
    // part.
    for (int g = net.objectCount; g > 1; --g) std::swap(net.objects[g], net.objects[1 + random.below(g)]);
}

void SortNodes(PathObject& object) {
    std::array<int, PathObject::kNodeSlots> order{};
    int placed = 0;
    for (const float kind : {2.0f, 1.0f}) {
        for (int s = 0; s < PathObject::kNodeSlots; ++s) {
            if (object.nodes[s].kind == kind) order[placed++] = s;
        }
    }
    std::array<int, PathObject::kNodeSlots> slotOf;
    slotOf.fill(-1);
    for (int p = 0; p < placed; ++p) slotOf[order[p]] = p;
    PathObject sorted = object;
    sorted.nodes = {};
    for (int p = 0; p < placed; ++p) {
        PathNode node = object.nodes[order[p]];
        // Links name old slots and must be translated. In a chain with kinds 1, 2, 1 the middle
        // node moves to slot 0 and the first to slot 1, so the middle's link 0 becomes 1.
        if (node.nextNode >= 0) node.nextNode = static_cast<float>(slotOf[static_cast<int>(node.nextNode)]);
        sorted.nodes[p] = node;
    }
    object = sorted;
}

void ExtendRoad(PathObject& object, int end, SplitMix64& random) {
    // Held nodes have no gaps, so their count is the first empty slot. The road must hold fewer
    // than kNodeSlots nodes.
    const int free = HeldNodes(object);
    PathNode node = object.nodes[end];
    const double angle = random.between(0, 6.283185307179586);
    const double step = random.between(4, 12);
    node.x = Sixteenths(node.x + step * std::cos(angle));
    node.y = Sixteenths(node.y + step * std::sin(angle));
    node.nextNode = static_cast<float>(end);
    node.kind = 1;
    object.nodes[free] = node;
    SetKinds(object);
    SortNodes(object);
}

void RemoveLeaf(PathObject& object, int leaf) {
    const int count = HeldNodes(object);
    // Move the last node into the leaf's slot, so the held slots stay together.
    const int last = count - 1;
    // Done before the move, while `last` still names the node. The leaf must have no node linking
    // to it, or that link would end up on the wrong node.
    for (PathNode& node : object.nodes) {
        if (node.kind != 0 && node.nextNode == static_cast<float>(last)) node.nextNode = static_cast<float>(leaf);
    }
    object.nodes[leaf] = object.nodes[last];
    object.nodes[last] = PathNode{};
    SetKinds(object);
    SortNodes(object);
}

int HeldNodes(const PathObject& object) {
    int count = 0;
    for (const PathNode& node : object.nodes) count += node.kind != 0;
    return count;
}

std::vector<int> Leaves(const PathObject& object) {
    std::vector<int> leaves;
    for (int s = 0; s < PathObject::kNodeSlots; ++s) {
        // The root has no link of its own and is left out even where it is an end of the road.
        if (object.nodes[s].kind == 0 || object.nodes[s].nextNode < 0) continue;
        bool linked = false;
        for (const PathNode& node : object.nodes) linked = linked || (node.kind != 0 && node.nextNode == static_cast<float>(s));
        if (!linked) leaves.push_back(s);
    }
    return leaves;
}

int ParentOf(const PathObject& object, int leaf) { return static_cast<int>(object.nodes[leaf].nextNode); }

void RemoveObject(PathNetwork& net, int g) {
    // Later objects move down by one and keep their order, so their old numbers no longer hold.
    for (int i = g; i < net.objectCount; ++i) net.objects[i] = net.objects[i + 1];
    net.objects[net.objectCount] = PathObject{};
    --net.objectCount;
}

void AppendObject(PathNetwork& net, const PathObject& object) { net.objects[++net.objectCount] = object; }

}  // namespace vantrel::test
