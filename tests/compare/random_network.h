// Random networks for the compare and merge tests, and the edits the
// property tests make to them: each road a tree of linked nodes in canonical
// order (inner nodes first), at whole sixteenths so files read back unchanged.
#pragma once

#include <memory>
#include <vector>

#include "model/path_network.h"
#include "tools/random/splitmix64.h"

namespace vantrel::test {

std::unique_ptr<PathNetwork> CopyOf(const PathNetwork& net);

// A road of `nodes` nodes (2 to 12) starting at (x, y).
PathObject RandomRoad(SplitMix64& random, int nodes, double x, double y);

// `count` roads; about one in three starts where an earlier road ends, as
// roads meet at joints.
std::unique_ptr<PathNetwork> RandomNetwork(SplitMix64& random, int count);

// The same objects in another order: another number for each.
void ShuffleObjects(PathNetwork& net, SplitMix64& random);

// Puts the nodes of object g in canonical order (inner, then end nodes,
// then empty slots), keeping every link.
void SortNodes(PathObject& object);

// Adds a node linked to end node `end` of the object, 4 to 12 units away; the
// end node becomes an inner node. Needs a free slot.
void ExtendRoad(PathObject& object, int end, SplitMix64& random);

// Removes leaf node `leaf` (one no other node links to); the node it linked
// to becomes an end node if nothing else links to it.
void RemoveLeaf(PathObject& object, int leaf);

int HeldNodes(const PathObject& object);
// Slots of end nodes that no other node links to.
std::vector<int> Leaves(const PathObject& object);
// The slot `leaf` links to.
int ParentOf(const PathObject& object, int leaf);

void RemoveObject(PathNetwork& net, int g);
void AppendObject(PathNetwork& net, const PathObject& object);

}  // namespace vantrel::test
