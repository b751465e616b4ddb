// The path network: a fixed table of path objects of twelve nodes each,
// the selection, and the small helpers every other layer uses to address
// nodes and fields. Standard library only.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace vantrel {

enum class ObjectType : std::int32_t { None = -1, Ped = 0, Car = 1, Boat = 2 };

// Text and icon index the object list shows for a type (" None", "  Ped", ...).
std::string_view ObjectTypeText(ObjectType type);
int ObjectTypeIcon(ObjectType type);

// Twelve 32-bit floats in the order an IPL node line carries them. Fields the
// file treats as integers are still floats here.
struct PathNode {
    float kind = 0;      // 0 empty slot, 1 end node, 2 inner node
    float nextNode = 0;  // index 0..11 within the object, -1 for none (root)
    float unknown = 0;
    float x = 0;  // world units (the file holds 16 times this)
    float y = 0;
    float z = 0;
    // What the game reads from the rest (the file holds them as integers,
    // but flag5):
    float wideness = 0;  // the median's width between the two directions, 0 to 15
    float flag1 = 0;     // lanes in the left direction, 0 to 3
    float flag2 = 0;     // lanes in the right direction, 0 to 3
    float flag3 = 0;     // the speed limit, 0 to 3
    float flag4 = 0;     // bits: 1 disabled (no traffic), 2 roadblock, 4 between levels
    float flag5 = 0;     // the spawn rate, 0 to 1 (written truncated to a whole number)

    static constexpr int kFieldCount = 12;
    float& field(int index);
    float field(int index) const;
};

enum NodeFieldIndex : int {
    kFieldKind = 0,
    kFieldNextNode = 1,
    kFieldUnknown = 2,
    kFieldX = 3,
    kFieldY = 4,
    kFieldZ = 5,
    kFieldWideness = 6,
    kFieldFlag1 = 7,
    kFieldFlag2 = 8,
    kFieldFlag3 = 9,
    kFieldFlag4 = 10,
    kFieldFlag5 = 11,
};

struct PathObject {
    static constexpr int kNodeSlots = 12;
    ObjectType type = ObjectType::Ped;
    std::array<PathNode, kNodeSlots> nodes{};
};

// 5000 slots held by value; slot 0 is never used, objects are numbered from 1
// and an object's number is its slot index. Slots above objectCount are empty
// (all node fields zero). The table is about 2.9 MB: allocate it on the heap.
struct PathNetwork {
    static constexpr int kSlots = 5000;
    static constexpr int kCapacity = kSlots - 1;  // 4,999 objects
    std::array<PathObject, kSlots> objects{};
    std::int32_t objectCount = 0;
};

// The current object and its current node, as clicks and the object list
// choose them; the set of many nodes that Select All fills is a NodeSet.
struct Selection {
    std::int32_t selectedObject = 0;  // 0: none
    std::int32_t selectedNode = -1;   // -1: none
};

// A point in world space; ScreenToWorld yields one.
struct WorldPoint {
    float x = 0;
    float y = 0;
    float z = 0;
};

// object index * 12 + node index; 0 names no node.
using NodeRef = std::int32_t;
constexpr NodeRef MakeNodeRef(int object, int node) { return object * 12 + node; }
constexpr int NodeRefObject(NodeRef ref) { return ref / 12; }
constexpr int NodeRefNode(NodeRef ref) { return ref % 12; }

float NodeField(const PathNetwork& net, int object, int node, int field);
void SetNodeField(PathNetwork& net, int object, int node, int field, float value);

// Zeroes every node field of objects 0..objectCount and sets objectCount to 0.
// Type words are left as they are.
void ClearNetwork(PathNetwork& net);

// A nextNode value used as an index: the node it names, or -1 when it is not
// a whole number from 0 to 11 (so it can never reach outside the object).
// Inline: the check and the drawing ask it of every node.
inline int LinkIndex(float nextNode) {
    if (!(nextNode >= 0.0f && nextNode <= 11.0f)) return -1;
    const int index = static_cast<int>(nextNode);  // in range: truncation is exact
    return static_cast<float>(index) == nextNode ? index : -1;
}

}  // namespace vantrel
