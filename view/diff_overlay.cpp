#include "view/diff_overlay.h"

namespace vantrel {

namespace {

// Every node an object holds and each link to a node it holds, as the
// walk draws an object: up to the first empty slot.
void AddObject(DiffOverlay& overlay, DiffMark mark, const PathObject& object) {
    auto& links = overlay.links[static_cast<int>(mark)];
    auto& nodes = overlay.nodes[static_cast<int>(mark)];
    for (const PathNode& node : object.nodes) {
        if (node.kind == 0.0f) break;
        nodes.push_back({node.x, node.y});
        if (node.nextNode == -1.0f) continue;
        const int t = LinkIndex(node.nextNode);
        if (t < 0) continue;
        const PathNode& target = object.nodes[t];
        links.push_back({node.x, node.y, target.x, target.y});
    }
}

bool Held(const PathNetwork& net, int g) { return g >= 1 && g < PathNetwork::kSlots && g <= net.objectCount; }

}  // namespace

bool DiffOverlay::Empty() const {
    for (const auto& l : links) {
        if (!l.empty()) return false;
    }
    for (const auto& n : nodes) {
        if (!n.empty()) return false;
    }
    return true;
}

DiffOverlay BuildDiffOverlay(const compare::NetworkDiff& diff, const PathNetwork& file, const PathNetwork& open) {
    DiffOverlay overlay;
    for (const int g : diff.removed) {
        if (Held(file, g)) AddObject(overlay, DiffMark::Removed, file.objects[g]);
    }
    for (const compare::ObjectChange& change : diff.changed) {
        if (Held(file, change.a)) AddObject(overlay, DiffMark::OldShape, file.objects[change.a]);
        if (Held(open, change.b)) AddObject(overlay, DiffMark::Changed, open.objects[change.b]);
    }
    for (const int g : diff.added) {
        if (Held(open, g)) AddObject(overlay, DiffMark::Added, open.objects[g]);
    }
    return overlay;
}

}  // namespace vantrel
