// The nearest hit node of an overflowing pick.
#include "view/nearest_hit.h"

#include <algorithm>
#include <cmath>

namespace vantrel {

namespace {

struct RankedHit {
    bool otherObject;
    double distance;  // squared, in the pick square's normalised units
    int order;
    NodeRef name;
};

// The node's distance from the pointer: the pick square maps to -1..1 in
// both directions with the pointer at 0, and its pixels are square, so this
// ranks as the distance in pixels does.
double SquaredDistance(const Matrix4f& m, float x, float y) {
    const double cx = double(m[0]) * x + double(m[4]) * y + m[12];
    const double cy = double(m[1]) * x + double(m[5]) * y + m[13];
    const double w = double(m[3]) * x + double(m[7]) * y + m[15];
    if (!(std::abs(w) > 0)) return HUGE_VAL;
    return (cx / w) * (cx / w) + (cy / w) * (cy / w);
}

}  // namespace

NodeRef NearestHitNode(const std::vector<std::uint32_t>& words, int records, const SceneInputs& scene,
                       const Matrix4f& pickMatrix) {
    if (!scene.network) return 0;
    const PathNetwork& net = *scene.network;
    std::vector<RankedHit> hits;
    std::size_t i = 0;
    for (int r = 0; r < records && i + 3 <= words.size(); ++r) {
        const std::uint32_t names = words[i];
        if (names == 1 && i + 3 < words.size()) {
            const NodeRef name = static_cast<NodeRef>(words[i + 3]);
            const int object = NodeRefObject(name), node = NodeRefNode(name);
            if (object >= 1 && object <= net.objectCount && node >= 0 && node < PathObject::kNodeSlots) {
                const PathNode& n = net.objects[object].nodes[node];
                hits.push_back({object != scene.selection.selectedObject, SquaredDistance(pickMatrix, n.x, n.y),
                                static_cast<int>(hits.size()), name});
            }
        }
        i += 3 + names;
    }
    const auto nearest = std::min_element(hits.begin(), hits.end(), [](const RankedHit& a, const RankedHit& b) {
        if (a.otherObject != b.otherObject) return !a.otherObject;
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.order < b.order;
    });
    return nearest == hits.end() ? 0 : nearest->name;
}

}  // namespace vantrel
