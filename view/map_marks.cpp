#include "view/map_marks.h"

#include <algorithm>
#include <cmath>

#include "model/check/check_context.h"

namespace vantrel {

namespace {

int LastObject(const PathNetwork& net) { return std::clamp(net.objectCount, 0, PathNetwork::kSlots - 1); }

// Slots before the first empty one, as the scene and the check count them.
int LiveCount(const PathObject& object) {
    int n = 0;
    while (n < PathObject::kNodeSlots && object.nodes[n].kind != 0.0f) ++n;
    return n;
}

bool IsJointCode(const std::string& code) {
    return code == "joint-open" || code == "joint-crowded" || code == "joint-near";
}

}  // namespace

float GroundUnitsPerPixel(const Camera& camera, int heightPixels) {
    if (heightPixels <= 0) return 0.0f;
    const double halfAngle = kFieldOfView / 2.0 * std::acos(-1.0) / 180.0;
    return static_cast<float>(2.0 * std::abs(camera.zoom) * std::tan(halfAngle) / heightPixels);
}

std::vector<SceneMark> ProblemMarks(const PathNetwork& net, const check::Findings& findings,
                                    const DisplaySwitches& switches, int selectedObject) {
    std::vector<SceneMark> marks;
    const int last = LastObject(net);
    for (const check::Finding& finding : findings) {
        if (!IsJointCode(finding.code)) continue;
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
                          const DisplaySwitches& switches, double radiusPixels) {
    SnapTarget best;
    const int last = LastObject(net);
    if (object < 1 || object > last || !(unitsPerPixel > 0.0f)) return best;
    const check::Graph graph = check::GraphOf(net.objects[object].type);
    const double reach = radiusPixels * unitsPerPixel;
    double bestDistance = 0;
    for (int g = 1; g <= last; ++g) {
        const PathObject& other = net.objects[g];
        if (g == object || !TypeShown(other.type, switches) || check::GraphOf(other.type) != graph) continue;
        const int live = LiveCount(other);
        for (int n = 0; n < live; ++n) {
            const PathNode& node = other.nodes[n];
            if (!check::IsEndKind(node.kind)) continue;
            const double distance = std::hypot(static_cast<double>(node.x) - pointer.x,
                                               static_cast<double>(node.y) - pointer.y);
            // Scanned in NodeRef order: a tie keeps the first.
            if (distance > reach || (best.node != 0 && distance >= bestDistance)) continue;
            best = {MakeNodeRef(g, n), node.x, node.y};
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace vantrel
