/*
 * Runs a fixed table of rules over one network and returns their findings as a single sorted list.
 * CheckNetwork builds one CheckContext, which the rules share and read, and each rule appends to
 * the same list, so the sort has to wait for the last of them. AllRules exposes the same table for
 * callers that run rules one at a time with a context of their own.
 */
#include "model/check/network_check.h"

#include <array>

#include "model/check/rules.h"

namespace vantrel::check {

namespace {
// The array takes its size from these rows, and its static storage keeps the span from AllRules
// valid for the whole program.
constexpr std::array kRules = {
    Rule{"link-range", CheckLinkRange},
    Rule{"link-to-empty", CheckLinkTargets},
    Rule{"node-after-gap", CheckNodesAfterGap},
    Rule{"link-cycle", CheckLinkCycles},
    Rule{"kind-mismatch", CheckKinds},
    Rule{"node-order", CheckNodeOrder},
    Rule{"joint-open", CheckOpenJoints},
    Rule{"joint-crowded", CheckCrowdedJoints},
    Rule{"joint-near", CheckNearJoints},
    Rule{"island", CheckIslands},
    Rule{"joint-height", CheckJointHeights},
    Rule{"lanes-range", CheckLaneRange},
    Rule{"lanes-none", CheckCarLanes},
    Rule{"speed-range", CheckSpeedRange},
    Rule{"spawn-range", CheckSpawnRange},
    Rule{"wideness-range", CheckWidenessRange},
    Rule{"coord-range", CheckCoordinateRange},
    Rule{"value-fraction", CheckFractions},
    Rule{"total-vehicle-objects", CheckVehicleObjectTotal},
    Rule{"total-ped-objects", CheckPedObjectTotal},
    Rule{"total-inner-nodes", CheckInnerNodeTotal},
    Rule{"total-end-nodes", CheckEndNodeTotal},
};
}  // namespace

std::span<const Rule> AllRules() { return kRules; }

Findings CheckNetwork(const PathNetwork& net, const CheckOptions& options) {
    const CheckContext context(net, options);
    Findings findings;
    for (const Rule& rule : kRules) rule.run(context, findings);
    SortFindings(findings);
    return findings;
}

}  // namespace vantrel::check
