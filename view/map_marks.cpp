/*
 * Works out, from the network, the camera and the last check's findings, where the map gets
 * problem rings and which end a dragged node lands on. Nothing is kept between calls and the
 * network is only read, so an answer holds until the next edit. FindSnapTarget names either a free
 * end or, failing that, a paired one, and PairedEndNote puts the latter into words. Object numbers
 * start at 1, and a node counts only before its object's first empty slot.
 */
#include "view/map_marks.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "model/check/check_context.h"

namespace vantrel {

namespace {

// Clamped so that a loop from 1 to the result stays inside the slots; an empty network gives 0 and
// the loop does not run.
int LastObject(const PathNetwork& net) { return std::clamp(net.objectCount, 0, PathNetwork::kSlots - 1); }

// Slots before the first empty one, as the scene and the check count them.
int LiveCount(const PathObject& object) {
    // Filled slots behind a gap do not count: kinds 1, 1, 0, 1 give 2.
    int n = 0;
    while (n < PathObject::kNodeSlots && object.nodes[n].kind != 0.0f) ++n;
    return n;
}

bool IsJointCode(const std::string& code) {
    // Every frame asks of every finding: the common prefix first.
    if (code.size() < 10 || code.compare(0, 6, "joint-") != 0) return false;
    return code == "joint-open" || code == "joint-crowded" || code == "joint-near";
}

}  // namespace

float GroundUnitsPerPixel(const Camera& camera, int heightPixels) {
    // FindSnapTarget answers a scale of 0 with no target, so a view without height snaps nothing.
    if (heightPixels <= 0) return 0.0f;
    const double halfAngle = kFieldOfView / 2.0 * std::acos(-1.0) / 180.0;
    // The ground seen from distance d is 2 * d * tan(half angle) high; zoom is minus that
    // distance, hence abs.
    return static_cast<float>(2.0 * std::abs(camera.zoom) * std::tan(halfAngle) / heightPixels);
}

std::vector<SceneMark> ProblemMarks(const PathNetwork& net, const check::Findings& findings,
                                    const DisplaySwitches& switches, int selectedObject) {
    std::vector<SceneMark> marks;
    marks.reserve(findings.size());
    const int last = LastObject(net);
    for (const check::Finding& finding : findings) {
        if (!IsJointCode(finding.code)) continue;
        // Findings are as old as the check: object and node are tested against the network of now
        // before they index it.
        if (finding.object < 1 || finding.object > last) continue;
        const PathObject& object = net.objects[finding.object];
        if (finding.object != selectedObject && !TypeShown(object.type, switches)) continue;
        if (finding.node < 0 || finding.node >= LiveCount(object)) continue;
        const PathNode& node = object.nodes[finding.node];
        marks.push_back({node.x, node.y, MarkKind::Problem});
    }
    return marks;
}

SnapTarget FindSnapTarget(const PathNetwork& net, int object, WorldPoint pointer, float unitsPerPixel,
                          const DisplaySwitches& switches, double radiusPixels, int movingNode) {
    SnapTarget best;
    const int last = LastObject(net);
    // Written as a negated comparison so that a NaN scale is refused too.
    if (object < 1 || object > last || !(unitsPerPixel > 0.0f)) return best;
    const check::Graph graph = check::GraphOf(net.objects[object].type);
    const double reach = radiusPixels * unitsPerPixel;

    // The shown ends within reach, in NodeRef order.
    struct Candidate {
        NodeRef ref;
        double distance;
        const PathNode* node;
    };
    std::vector<Candidate> candidates;
    for (int g = 1; g <= last; ++g) {
        const PathObject& other = net.objects[g];
        if (g == object || !TypeShown(other.type, switches) || check::GraphOf(other.type) != graph) continue;
        const int live = LiveCount(other);
        for (int n = 0; n < live; ++n) {
            const PathNode& node = other.nodes[n];
            if (!check::IsEndKind(node.kind)) continue;
            const double distance = std::hypot(static_cast<double>(node.x) - pointer.x,
                                               static_cast<double>(node.y) - pointer.y);
            // A NaN distance fails this comparison, so no NaN becomes a map key below.
            if (distance <= reach) candidates.push_back({MakeNodeRef(g, n), distance, &node});
        }
    }
    if (candidates.empty()) return best;

    // Every written end of the graph standing on a candidate's place, hidden
    // objects included: the game joins them all the same.
    std::map<std::pair<float, float>, std::vector<NodeRef>> endsAt;
    // Places match by exact float equality: ends a hair apart do not count as meeting.
    for (const Candidate& c : candidates) endsAt[{c.node->x, c.node->y}];
    // A node already snapped stands exactly on its target; counted as an end there, it would make
    // that target paired and undo the snap at the next move.
    const NodeRef moving = movingNode >= 0 ? MakeNodeRef(object, movingNode) : 0;
    // The moving object is not skipped here: its other end on a candidate's place makes that
    // candidate paired.
    for (int g = 1; g <= last; ++g) {
        const PathObject& other = net.objects[g];
        if (other.type == ObjectType::None || check::GraphOf(other.type) != graph) continue;
        const int live = LiveCount(other);
        for (int n = 0; n < live; ++n) {
            const PathNode& node = other.nodes[n];
            if (!check::IsEndKind(node.kind) || MakeNodeRef(g, n) == moving) continue;
            if (!std::isfinite(node.x) || !std::isfinite(node.y)) continue;  // NaN has no place in a map
            auto at = endsAt.find({node.x, node.y});
            if (at != endsAt.end()) at->second.push_back(MakeNodeRef(g, n));
        }
    }

    // Scanned in NodeRef order: a tie keeps the first.
    double bestFree = 0, bestPaired = 0;
    for (const Candidate& c : candidates) {
        const std::vector<NodeRef>& ends = endsAt[{c.node->x, c.node->y}];
        NodeRef meets = 0;
        for (NodeRef e : ends) {
            if (e != c.ref) {
                meets = e;
                break;
            }
        }
        if (meets == 0) {
            // Distances 3, 2, 2 choose the second end: the third is not strictly nearer.
            if (best.node != 0 && c.distance >= bestFree) continue;
            best.node = c.ref;
            best.x = c.node->x;
            best.y = c.node->y;
            bestFree = c.distance;
        } else if (best.paired == 0 || c.distance < bestPaired) {
            best.paired = c.ref;
            best.meets = meets;
            bestPaired = c.distance;
        }
    }
    // A free end wins even over a nearer paired one: paired at 1 and free at 5 give the free end
    // and no note.
    if (best.node != 0) best.paired = best.meets = 0;
    return best;
}

namespace {

int EndCount(const PathObject& object) {
    int ends = 0;
    const int live = LiveCount(object);
    for (int n = 0; n < live; ++n) ends += check::IsEndKind(object.nodes[n].kind) ? 1 : 0;
    return ends;
}

std::string EndName(NodeRef ref) {
    return "object " + std::to_string(NodeRefObject(ref)) + " node " + std::to_string(NodeRefNode(ref));
}

}  // namespace

std::string PairedEndNote(const PathNetwork& net, const SnapTarget& target) {
    if (target.paired == 0) return {};
    std::string note = "Not snapped: " + EndName(target.paired) + " already meets " + EndName(target.meets) +
                       ", and the game joins only two ends.";
    // A junction is an object of its own with an end for each arm.
    int junction = 0;
    // More than two ends mark a junction; the paired end's object is asked first, so its number is
    // the one named when both are junctions.
    for (NodeRef ref : {target.paired, target.meets}) {
        const int g = NodeRefObject(ref);
        if (junction == 0 && g >= 1 && g < PathNetwork::kSlots && EndCount(net.objects[g]) > 2) junction = g;
    }
    if (junction != 0) {
        const std::string j = std::to_string(junction);
        return note + " To join junction " + j + ", select object " + j +
               " and press A at your road's free end: the new arm's end snaps onto it.";
    }
    return note + " Snap onto a free end, or join the roads at a junction object.";
}

}  // namespace vantrel
