// Where the game joins two objects, as the check reads it. This is the one
// statement of the rule: the joint rules report against it and the graph of
// where traffic can go is built from it.
//
// - Only end nodes join, and only end nodes of one graph (cars and boats
//   together, peds apart) and of different objects.
// - At a point where end nodes share x and y, the game makes one joint: the
//   lowest end there (by NodeRef) with the lowest end of another object.
//   Further ends at that point join nothing (joint-crowded).
// - End nodes within a unit of each other but not on one point are joined as
//   joint-near names them: each end with its nearest end of another object,
//   each pair once.
// The rule looks at positions only: a disabled node still takes its place in
// a joint, it just carries no traffic over it.
#pragma once

#include <vector>

#include "model/check/check_context.h"
#include "model/check/network_check.h"

namespace vantrel::check {

struct GameJoint {
    NodeRef a = 0;  // a < b
    NodeRef b = 0;
    double distance = 0;  // 0 where the ends share a point
};

// Every joint the game makes, ordered by a then b.
std::vector<GameJoint> FindGameJoints(const CheckContext& context);

struct JointPoint;
// The one joint the game makes at a point where ends share x and y; a and b
// are 0 where it makes none there.
GameJoint PointJoint(const JointPoint& point);

}  // namespace vantrel::check
