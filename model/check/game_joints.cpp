/*
 * Gathers joints from two sources, points shared by several ends and pairs of ends that lie near
 * each other, into one sorted list without duplicates.
 */
#include "model/check/game_joints.h"

#include <algorithm>
#include <tuple>

#include "model/check/joint_index.h"

namespace vantrel::check {

GameJoint PointJoint(const JointPoint& point) {
    if (point.ends.size() < 2) return {};
    const NodeRef first = point.ends.front();  // the ends are in NodeRef order
    // With ends at object 3 nodes 1 and 2 and object 5 node 0, node 1 of object 3 joins object 5
    // and node 2 is passed over.
    const NodeRef other = OtherObjectEnd(point, NodeRefObject(first));
    if (other == 0) return {};
    return {first, other, 0.0};
}

std::vector<GameJoint> FindGameJoints(const CheckContext& context) {
    std::vector<GameJoint> joints;
    for (const JointPoint& point : context.Joints().points()) {
        const GameJoint joint = PointJoint(point);
        if (joint.a != 0) joints.push_back(joint);
    }
    for (const NearEnds& pair : context.NearPairs()) {
        // A pair may come either way round; putting the lower end first lets the same joint
        // compare equal.
        joints.push_back({std::min(pair.end, pair.other), std::max(pair.end, pair.other), pair.distance});
    }
    std::sort(joints.begin(), joints.end(), [](const GameJoint& x, const GameJoint& y) {
        return std::tie(x.a, x.b) < std::tie(y.a, y.b);
    });
    // unique drops only neighbouring duplicates, so it depends on the sort above.
    joints.erase(std::unique(joints.begin(), joints.end(),
                             [](const GameJoint& x, const GameJoint& y) { return x.a == y.a && x.b == y.b; }),
                 joints.end());
    return joints;
}

}  // namespace vantrel::check
