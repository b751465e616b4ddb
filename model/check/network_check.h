// Runs every rule of the check over a network: what the game will drop,
// misread or refuse, before it does.
#pragma once

#include "model/check/finding.h"
#include <vector>

#include "model/path_network.h"

namespace vantrel::check {

// The bounds a user may set for the rules that have one.
struct CheckOptions {
    // joint-height: the most two joined ends' heights may differ by.
    double jointHeightBound = 3.0;
};

// All findings, most serious first (SortFindings).
Findings CheckNetwork(const PathNetwork& net, const CheckOptions& options = {});

// Two end nodes of different objects of one graph that lie close (within a
// unit) but not on each other: what joint-near reports, once per pair.
struct NearEnds {
    NodeRef end = 0;    // the end the finding names
    NodeRef other = 0;  // the end it nearly meets
    double distance = 0;
};
std::vector<NearEnds> NearEndPairs(const PathNetwork& net);

}  // namespace vantrel::check
