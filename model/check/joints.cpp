// Joints: where the game links two objects (the rule is game_joints.h) and
// where it does not although the map looks joined.
#include <cmath>
#include <vector>

#include "model/check/game_joints.h"
#include "model/check/joint_index.h"
#include "model/check/rules.h"

namespace vantrel::check {

namespace {

constexpr double kNearReach = 1.0;      // world units
constexpr std::size_t kNamedEnds = 6;  // a crowded point lists this many

std::string EndText(NodeRef ref) {
    return "object " + IntText(NodeRefObject(ref)) + " node " + IntText(NodeRefNode(ref));
}

}  // namespace

// An end the game joins to nothing. Ends that share their point with another
// object's end are crowded instead, and a near miss is reported once, as
// such, not as two open ends.
void CheckOpenJoints(const CheckContext& context, Findings& out) {
    const JointIndex& joints = context.Joints();
    std::vector<bool> joined(std::size_t{PathNetwork::kSlots} * PathObject::kNodeSlots);
    for (const GameJoint& joint : context.GameJoints()) joined[joint.a] = joined[joint.b] = true;
    for (int g : context.objects()) {
        const ObjectType type = context.Type(g);
        if (type != ObjectType::Car && type != ObjectType::Boat) continue;
        for (int n = 0; n < context.LiveCount(g); ++n) {
            const int point = joints.PointOf(MakeNodeRef(g, n));
            if (point < 0 || OtherObjectEnd(joints.points()[point], g) != 0) continue;
            if (joined[MakeNodeRef(g, n)]) continue;
            const JointPoint& where = joints.points()[point];
            out.push_back(MakeFinding(Severity::Warning, g, n, "joint-open",
                                      "end node at " + PointText(where.x, where.y) +
                                          " meets no end node of another car or boat object"));
        }
    }
}

void CheckCrowdedJoints(const CheckContext& context, Findings& out) {
    for (const JointPoint& point : context.Joints().points()) {
        if (point.ends.size() < 3) continue;
        std::string names;
        for (std::size_t i = 0; i < point.ends.size() && i < kNamedEnds; ++i) {
            names += (i ? ", " : "") + EndText(point.ends[i]);
        }
        if (point.ends.size() > kNamedEnds) {
            names += " and " + IntText(static_cast<long long>(point.ends.size() - kNamedEnds)) +
                     " more";
        }
        const NodeRef first = point.ends.front();
        const GameJoint joined = PointJoint(point);
        const std::string which =
            joined.a != 0 ? ": " + EndText(joined.a) + " and " + EndText(joined.b) : std::string();
        out.push_back(MakeFinding(Severity::Error, NodeRefObject(first), NodeRefNode(first),
                                  "joint-crowded",
                                  IntText(static_cast<long long>(point.ends.size())) +
                                      " end nodes meet at " + PointText(point.x, point.y) + " (" +
                                      names + "); the game joins only two" + which));
    }
}

std::vector<NearEnds> FindNearEnds(const CheckContext& context) {
    const JointIndex& joints = context.Joints();
    const std::vector<JointPoint>& points = joints.points();

    // Each end node's nearest end node of another object that lies close but
    // not on it; equally near ones go to the lowest NodeRef.
    struct Near {
        NodeRef other = 0;  // 0: none
        double distance = 0;
    };
    std::vector<Near> nearest(std::size_t{PathNetwork::kSlots} * PathObject::kNodeSlots);
    for (int p = 0; p < static_cast<int>(points.size()); ++p) {
        for (NodeRef end : points[p].ends) {
            Near& best = nearest[end];
            joints.ForEachPointNear(p, kNearReach, [&](int q, double distance) {
                if (best.other != 0 && distance > best.distance) return;
                const NodeRef other = OtherObjectEnd(points[q], NodeRefObject(end));
                if (other == 0) return;
                if (best.other != 0 && distance == best.distance && other > best.other) return;
                best = Near{other, distance};
            });
        }
    }

    std::vector<NearEnds> pairs;
    for (int g : context.objects()) {
        for (int n = 0; n < context.LiveCount(g); ++n) {
            const NodeRef end = MakeNodeRef(g, n);
            const Near& near = nearest[end];
            if (near.other == 0) continue;
            // A pair that names each other is reported once, at its first node.
            if (nearest[near.other].other == end && near.other < end) continue;
            pairs.push_back({end, near.other, near.distance});
        }
    }
    return pairs;
}

void CheckNearJoints(const CheckContext& context, Findings& out) {
    for (const NearEnds& pair : context.NearPairs()) {
        const PathNode& other = context.Node(NodeRefObject(pair.other), NodeRefNode(pair.other));
        out.push_back(MakeFinding(
            Severity::Warning, NodeRefObject(pair.end), NodeRefNode(pair.end), "joint-near",
            "end node lies " + NumberText(static_cast<float>(pair.distance)) + " from the end node at " +
                PointText(other.x, other.y) + " (" + EndText(pair.other) +
                ") but not on it; a joint needs the same x and y"));
    }
}

// Two ends the game joins: the two of a point where exactly two meet, and
// each near pair. Their heights are not compared by the game, so the end of
// a bridge joins the road below it without a word.
void CheckJointHeights(const CheckContext& context, Findings& out) {
    const double bound = context.options().jointHeightBound;
    auto compare = [&](NodeRef a, NodeRef b) {
        const PathNode& first = context.Node(NodeRefObject(a), NodeRefNode(a));
        const PathNode& second = context.Node(NodeRefObject(b), NodeRefNode(b));
        const double difference = std::abs(static_cast<double>(first.z) - second.z);
        if (!(difference > bound)) return;
        out.push_back(MakeFinding(Severity::Warning, NodeRefObject(a), NodeRefNode(a), "joint-height",
                                  "end node at height " + NumberText(first.z) + " is joined to " +
                                      EndText(b) + " at height " + NumberText(second.z) + ", " +
                                      NumberText(difference) + " apart (more than " + NumberText(bound) +
                                      ")"));
    };
    for (const JointPoint& point : context.Joints().points()) {
        if (point.ends.size() != 2) continue;
        if (NodeRefObject(point.ends[0]) == NodeRefObject(point.ends[1])) continue;
        compare(point.ends[0], point.ends[1]);
    }
    for (const NearEnds& pair : FindNearEnds(context)) compare(pair.end, pair.other);
}

std::vector<NearEnds> NearEndPairs(const PathNetwork& net) {
    const CheckContext context(net);
    return FindNearEnds(context);
}

}  // namespace vantrel::check
