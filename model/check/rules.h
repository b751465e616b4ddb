// The rules of the check. Each adds the findings of exactly one code, so the
// editor can run any of them on its own and show the same findings.
#pragma once

#include <span>
#include <string_view>

#include "model/check/check_context.h"
#include "model/check/finding.h"
#include "model/check/network_check.h"

namespace vantrel::check {

using RuleFunction = void (*)(const CheckContext&, Findings&);

struct Rule {
    std::string_view code;
    RuleFunction run;
};

// Every rule, in the order CheckNetwork runs them.
std::span<const Rule> AllRules();

// Links (links.cpp).
void CheckLinkRange(const CheckContext& context, Findings& out);      // link-range
void CheckLinkTargets(const CheckContext& context, Findings& out);    // link-to-empty
void CheckNodesAfterGap(const CheckContext& context, Findings& out);  // node-after-gap
void CheckLinkCycles(const CheckContext& context, Findings& out);     // link-cycle

// Kinds and node order (consistency.cpp).
void CheckKinds(const CheckContext& context, Findings& out);      // kind-mismatch
void CheckNodeOrder(const CheckContext& context, Findings& out);  // node-order

// Where objects meet (joints.cpp).
void CheckOpenJoints(const CheckContext& context, Findings& out);     // joint-open
void CheckCrowdedJoints(const CheckContext& context, Findings& out);  // joint-crowded
void CheckNearJoints(const CheckContext& context, Findings& out);     // joint-near
void CheckJointHeights(const CheckContext& context, Findings& out);   // joint-height
std::vector<NearEnds> FindNearEnds(const CheckContext& context);      // the pairs joint-near names

// Where traffic can go (islands.cpp).
void CheckIslands(const CheckContext& context, Findings& out);  // island

// Fields the game keeps in small bit fields (fields.cpp).
void CheckLaneRange(const CheckContext& context, Findings& out);        // lanes-range
void CheckCarLanes(const CheckContext& context, Findings& out);         // lanes-none
void CheckSpeedRange(const CheckContext& context, Findings& out);       // speed-range
void CheckSpawnRange(const CheckContext& context, Findings& out);       // spawn-range
void CheckWidenessRange(const CheckContext& context, Findings& out);    // wideness-range
void CheckCoordinateRange(const CheckContext& context, Findings& out);  // coord-range

// Integer fields holding fractions (values.cpp).
void CheckFractions(const CheckContext& context, Findings& out);  // value-fraction

// The game's fixed tables (totals.cpp).
void CheckVehicleObjectTotal(const CheckContext& context, Findings& out);  // total-vehicle-objects
void CheckPedObjectTotal(const CheckContext& context, Findings& out);      // total-ped-objects
void CheckInnerNodeTotal(const CheckContext& context, Findings& out);      // total-inner-nodes
void CheckEndNodeTotal(const CheckContext& context, Findings& out);        // total-end-nodes

}  // namespace vantrel::check
