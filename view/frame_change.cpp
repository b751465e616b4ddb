#include "view/frame_change.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vantrel {

namespace {

bool SameBytes(const PathObject& a, const PathObject& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool SameSwitches(const DisplaySwitches& a, const DisplaySwitches& b) {
    return a.carsVisible == b.carsVisible && a.pedsVisible == b.pedsVisible && a.boatsVisible == b.boatsVisible &&
           a.mapDisabled == b.mapDisabled && a.lineCapsDisabled == b.lineCapsDisabled;
}

bool SameRoute(const std::vector<SceneVertex>& a, const std::vector<SceneVertex>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof a[0]) == 0);
}

float RingPixels(MarkKind kind) {
    switch (kind) {
        case MarkKind::Selected: return kSelectedMarkPixels;
        case MarkKind::SnapTarget: return kSnapMarkPixels;
        case MarkKind::Route: return kRouteMarkPixels;
        case MarkKind::Problem: return kProblemMarkPixels;
    }
    return kSnapMarkPixels;
}

// Grows `box` by the rectangle; false when a coordinate is not finite.
bool Add(std::optional<GroundBox>& box, float x0, float y0, float x1, float y1) {
    if (!(std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1))) return false;
    if (!box) {
        box = GroundBox{x0, y0, x1, y1};
    } else {
        box->minX = std::min(box->minX, x0), box->minY = std::min(box->minY, y0);
        box->maxX = std::max(box->maxX, x1), box->maxY = std::max(box->maxY, y1);
    }
    return true;
}

// Every slot: a link may lead to a node past the first empty one.
bool AddObject(std::optional<GroundBox>& box, const PathObject& object) {
    for (const PathNode& node : object.nodes) {
        // The cross and the arrowheads reach past the nodes.
        const float reach = kCrossHalf + 1.0f;
        if (!Add(box, node.x - reach, node.y - reach, node.x + reach, node.y + reach)) return false;
    }
    return true;
}

bool AddMark(std::optional<GroundBox>& box, const SceneMark& mark, float worldPerPixel) {
    const float r = std::abs(RingPixels(mark.kind) * worldPerPixel);
    return Add(box, mark.x - r, mark.y - r, mark.x + r, mark.y + r);
}

}  // namespace

FrameRecord RecordFrame(const SceneInputs& scene, std::vector<double> state) {
    FrameRecord r;
    r.state = std::move(state);
    r.network = scene.network;
    if (scene.network) r.objectCount = scene.network->objectCount;
    r.selection = scene.selection;
    const int s = scene.selection.selectedObject;
    if (scene.network && s > 0 && s < PathNetwork::kSlots) r.selected = scene.network->objects[s];
    r.switches = scene.switches;
    r.looks = scene.looks;
    r.connecting = scene.connect && scene.connect->connectMode && scene.connect->connectCount > 0;
    r.marks = scene.marks;
    r.route = scene.route;
    r.box = scene.box;
    r.differences = scene.differences;
    r.worldPerPixel = scene.worldPerPixel;
    return r;
}

FrameChange ChangeBetween(const FrameRecord& before, const FrameRecord& now) {
    FrameChange whole;
    // Anything but the selected object, the rings and the box: drawn anew.
    if (before.state != now.state || before.network != now.network || before.objectCount != now.objectCount ||
        before.selection.selectedObject != now.selection.selectedObject || !SameSwitches(before.switches, now.switches) ||
        !(before.looks == now.looks) || before.connecting || now.connecting || !SameRoute(before.route, now.route) ||
        before.differences != now.differences || before.worldPerPixel != now.worldPerPixel) {
        return whole;
    }
    // The selected object's road lies under the unselected objects' nodes.
    if (now.looks.showLanes && now.selection.selectedObject != 0) return whole;

    FrameChange change;
    change.whole = false;
    std::optional<GroundBox>& box = change.changed;
    if (!SameBytes(before.selected, now.selected) || before.selection.selectedNode != now.selection.selectedNode) {
        if (!AddObject(box, before.selected) || !AddObject(box, now.selected)) return whole;
    }
    // Each kind's rings are drawn together, in one colour: only which rings
    // there are counts, not their order. Those between the common start and
    // end of the two lists (a ring added, removed or moved) mark the ground.
    const std::vector<SceneMark>& a = before.marks;
    const std::vector<SceneMark>& b = now.marks;
    std::size_t head = 0, tail = 0;
    while (head < a.size() && head < b.size() && a[head] == b[head]) ++head;
    while (tail < a.size() - head && tail < b.size() - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail]) {
        ++tail;
    }
    for (std::size_t i = head; i < a.size() - tail; ++i) {
        if (!AddMark(box, a[i], now.worldPerPixel)) return whole;
    }
    for (std::size_t i = head; i < b.size() - tail; ++i) {
        if (!AddMark(box, b[i], now.worldPerPixel)) return whole;
    }
    if (before.box != now.box) {
        for (const auto& b : {before.box, now.box}) {
            if (!b) continue;
            const auto [x1, y1, x2, y2] = *b;
            if (!Add(box, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2))) return whole;
        }
    }
    return change;
}

}  // namespace vantrel
