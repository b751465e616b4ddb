// The differences between two networks, object by object: what one holds
// that the other does not, and for objects both hold, the nodes and fields
// that differ. Object numbers and slots do not count, only what they hold.
#pragma once

#include <vector>

#include "model/compare/network_match.h"
#include "model/path_network.h"

namespace vantrel::compare {

struct FieldChange {
    int field = 0;  // kFieldKind ... kFieldFlag5
    float a = 0;
    float b = 0;
    bool operator==(const FieldChange&) const = default;
};

// A node of both objects (a and b its slots), one only a holds (b -1, removed)
// or one only b holds (a -1, added).
struct NodeChange {
    int a = -1;
    int b = -1;
    std::vector<FieldChange> fields;  // for a node of both
    bool operator==(const NodeChange&) const = default;
};

struct ObjectChange {
    int a = 0;  // object numbers
    int b = 0;
    ObjectType typeA = ObjectType::Ped;
    ObjectType typeB = ObjectType::Ped;
    std::vector<NodeChange> nodes;  // by slot of a, then the added ones by slot of b
    bool TypeChanged() const { return typeA != typeB; }
    bool operator==(const ObjectChange&) const = default;
};

struct NetworkDiff {
    std::vector<int> removed;  // objects of a that b does not hold
    std::vector<int> added;    // objects of b that a does not hold
    std::vector<ObjectChange> changed;
    bool Same() const { return removed.empty() && added.empty() && changed.empty(); }
    bool operator==(const NetworkDiff&) const = default;
};

// Empty nodes and no type change when the two hold the same.
ObjectChange DiffObject(const PathObject& a, const PathObject& b, const ObjectPair& pair);

NetworkDiff DiffMatched(const PathNetwork& a, const PathNetwork& b, const NetworkMatch& match);
NetworkDiff DiffNetworks(const PathNetwork& a, const PathNetwork& b);

// The differences of b against a, from those of a against b, in the order
// DiffNetworks gives them: what diff B A must say when diff A B says `diff`.
NetworkDiff Mirrored(const NetworkDiff& diff);

}  // namespace vantrel::compare
