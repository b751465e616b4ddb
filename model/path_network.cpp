/*
 * Reaches a node's fields by number through one table of member pointers, gives each object type
 * its list text and icon, and empties the network up to its object count.
 */
#include "model/path_network.h"

#include <cmath>

namespace vantrel {

namespace {
// Entries follow NodeFieldIndex, so index 7 gives flag1; reorder both together.
constexpr float PathNode::*kFields[PathNode::kFieldCount] = {
    &PathNode::kind,     &PathNode::nextNode, &PathNode::unknown, &PathNode::x,
    &PathNode::y,        &PathNode::z,        &PathNode::wideness, &PathNode::flag1,
    &PathNode::flag2,    &PathNode::flag3,    &PathNode::flag4,    &PathNode::flag5,
};
}  // namespace

// The index is not checked and must be 0 to 11.
float& PathNode::field(int index) { return this->*kFields[index]; }
float PathNode::field(int index) const { return this->*kFields[index]; }

std::string_view ObjectTypeText(ObjectType type) {
    switch (type) {
        case ObjectType::None: return " None";
        case ObjectType::Ped: return "  Ped";
        case ObjectType::Car: return "  Car";
        case ObjectType::Boat: return "  Boat";
    }
    // Reached only by a value outside the enumerators, such as a cast 7.
    return " None";
}

int ObjectTypeIcon(ObjectType type) {
    switch (type) {
        case ObjectType::None: return 5;
        case ObjectType::Ped: return 0;
        case ObjectType::Car: return 2;
        case ObjectType::Boat: return 4;
    }
    return 5;
}

float NodeField(const PathNetwork& net, int object, int node, int field) {
    return net.objects[object].nodes[node].field(field);
}

void SetNodeField(PathNetwork& net, int object, int node, int field, float value) {
    net.objects[object].nodes[node].field(field) = value;
}

void ClearNetwork(PathNetwork& net) {
    // Slots above objectCount are already empty, so a count of 3 clears slots 0 to 3; the second
    // bound stops an oversized count at the table's end.
    for (int i = 0; i <= net.objectCount && i < PathNetwork::kSlots; ++i) {
        net.objects[i].nodes.fill(PathNode{});
    }
    net.objectCount = 0;
}

}  // namespace vantrel
