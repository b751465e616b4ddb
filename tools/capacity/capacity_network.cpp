#include "tools/capacity/capacity_network.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "tools/random/splitmix64.h"

namespace vantrel::capacity {

namespace {

using Random = SplitMix64;

constexpr int kNodes = PathObject::kNodeSlots;
constexpr double kLimit = 2000.0;

float Sixteenths(double worldUnits) {
    return static_cast<float>(std::round(worldUnits * 16.0) / 16.0);
}

ObjectType PickType(Random& random) {
    const int roll = random.below(20);
    if (roll < 10) return ObjectType::Car;
    if (roll < 17) return ObjectType::Ped;
    return ObjectType::Boat;
}

// One object: a road that mostly runs on from its last node and now and then
// branches off an earlier one, built in creation order, then put in
// canonical order with its links renumbered.
void FillObject(PathObject& object, Random& random) {
    std::array<int, kNodes> parent{};
    std::array<double, kNodes> x{}, y{}, heading{};
    parent[0] = -1;
    x[0] = random.between(-1800.0, 1800.0);
    y[0] = random.between(-1800.0, 1800.0);
    heading[0] = random.between(0.0, 6.283185307179586);
    for (int i = 1; i < kNodes; ++i) {
        const int from = (i > 2 && random.below(5) == 0) ? random.below(i - 1) : i - 1;
        parent[i] = from;
        heading[i] = heading[from] + random.between(-0.6, 0.6) + (from != i - 1 ? 1.5708 : 0.0);
        const double step = random.between(15.0, 45.0);
        x[i] = std::clamp(x[from] + step * std::cos(heading[i]), -kLimit, kLimit);
        y[i] = std::clamp(y[from] + step * std::sin(heading[i]), -kLimit, kLimit);
    }

    // End node: its own link and the links pointing at it add up to at most one.
    std::array<int, kNodes> children{};
    for (int i = 1; i < kNodes; ++i) ++children[parent[i]];
    std::array<bool, kNodes> end{};
    for (int i = 0; i < kNodes; ++i) end[i] = children[i] + (parent[i] >= 0 ? 1 : 0) <= 1;

    // Canonical order: inner nodes first, then end nodes, each in creation order.
    std::array<int, kNodes> order{};  // slot -> creation index
    std::array<int, kNodes> slotOf{};  // creation index -> slot
    int slot = 0;
    for (bool wantEnd : {false, true}) {
        for (int i = 0; i < kNodes; ++i) {
            if (end[i] == wantEnd) order[slot++] = i;
        }
    }
    for (int s = 0; s < kNodes; ++s) slotOf[order[s]] = s;

    const float wideness = static_cast<float>(random.below(3));
    const float lanes = static_cast<float>(1 + random.below(2));
    const float spawn = random.below(4) == 0 ? 0.5f : 1.0f;
    const float z = static_cast<float>(6 + random.below(20));
    for (int s = 0; s < kNodes; ++s) {
        const int i = order[s];
        PathNode& node = object.nodes[s];
        node = PathNode{};
        node.kind = end[i] ? 1.0f : 2.0f;
        node.nextNode = parent[i] < 0 ? -1.0f : static_cast<float>(slotOf[parent[i]]);
        node.x = Sixteenths(x[i]);
        node.y = Sixteenths(y[i]);
        node.z = z;
        node.wideness = wideness;
        node.flag1 = lanes;
        node.flag2 = lanes;
        node.flag5 = spawn;
    }
}

}  // namespace

void FillCapacityNetwork(PathNetwork& net, std::uint64_t seed) {
    ClearNetwork(net);
    Random random(seed);
    for (int g = 1; g <= PathNetwork::kCapacity; ++g) {
        PathObject& object = net.objects[g];
        object.type = PickType(random);
        FillObject(object, random);
    }
    net.objectCount = PathNetwork::kCapacity;
}

}  // namespace vantrel::capacity
