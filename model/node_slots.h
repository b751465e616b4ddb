// Small helpers shared by the editing operations: bounds of object and node
// indices, liveness, and the exact float comparison of a link with an index.
#pragma once

#include "model/path_network.h"

namespace vantrel::slots {

inline bool ValidNode(int n) { return n >= 0 && n < PathObject::kNodeSlots; }
inline bool ValidObject(int g) { return g >= 1 && g < PathNetwork::kSlots; }
// An object of the network: Load keeps the selection, which may then name a
// slot above objectCount, and such a slot must stay empty.
inline bool ExistingObject(const PathNetwork& net, int g) {
    return ValidObject(g) && g <= net.objectCount;
}

// A NodeRef that names a slot of the table (object 1 or higher).
inline bool ValidRef(NodeRef ref) {
    return ref >= MakeNodeRef(1, 0) && ref < MakeNodeRef(PathNetwork::kSlots, 0);
}

inline bool IsLive(const PathNode& node) { return node.kind != 0.0f; }

// Links are compared with indices as floats, for exact equality.
inline bool LinksTo(const PathNode& node, int n) {
    return node.nextNode == static_cast<float>(n);
}

inline PathNode& At(PathNetwork& net, int g, int n) { return net.objects[g].nodes[n]; }
inline const PathNode& At(const PathNetwork& net, int g, int n) {
    return net.objects[g].nodes[n];
}

}  // namespace vantrel::slots
