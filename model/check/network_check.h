// Runs every rule of the check over a network: what the game will drop,
// misread or refuse, before it does.
#pragma once

#include "model/check/finding.h"
#include "model/path_network.h"

namespace vantrel::check {

// All findings, most serious first (SortFindings).
Findings CheckNetwork(const PathNetwork& net);

}  // namespace vantrel::check
