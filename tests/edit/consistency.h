// What every object must satisfy after any editing step, written down once
// for the rule tests, the random sequences and the sample town.
#pragma once

#include <string>
#include <vector>

#include "model/path_network.h"

namespace vantrel::test {

// True when following nextNode from every live node reaches -1 within the
// object, i.e. the links form one or more trees (no cycle).
bool LinksFormTrees(const PathObject& object);

// Findings for object g, empty when it is consistent: used nodes a prefix of
// the slots, live kinds 1 or 2 with inner nodes first, each kind agreeing with
// IsEndNode, and every link -1 or the index of a live node of the object.
std::vector<std::string> CheckObject(const PathNetwork& net, int g);

// CheckObject for objects 1..objectCount, every slot above the count empty,
// and a selection that names an existing object and node (or an object
// emptied by a delete, which leaves slot 0 selected), an object alone, or none.
// `slotsAboveToScan` bounds how many slots above the count are looked at.
std::vector<std::string> CheckNetwork(const PathNetwork& net, const Selection& sel,
                                      int slotsAboveToScan = PathNetwork::kSlots);

}  // namespace vantrel::test
