// The link rule every layer judges nodes by: whether a node is an end node of
// its object. The editing operations classify nodes by it and the file check
// compares written kinds with it.
#pragma once

#include "model/path_network.h"

namespace vantrel {

// A node is an end node when its own link and the live links pointing at it
// add up to at most one. Its own kind is not looked at, so a slot being
// filled can ask. False outside the table.
bool IsEndNode(const PathNetwork& net, int g, int n);

}  // namespace vantrel
