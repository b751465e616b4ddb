#include "view/diff_overlay.h"

#include <bitset>

namespace vantrel {

namespace {

using Slots = std::bitset<PathObject::kNodeSlots>;

// The links of an object that touch a node of `marked`, as the walk draws
// an object (up to the first empty slot), and a square around each marked
// node; a whole object's nodes only where it has no link to show it by.
void AddObject(DiffOverlay& overlay, DiffMark mark, const PathObject& object, Slots marked, bool whole) {
    auto& links = overlay.links[static_cast<int>(mark)];
    auto& nodes = overlay.nodes[static_cast<int>(mark)];
    const std::size_t linksBefore = links.size();
    int held = 0;
    for (int s = 0; s < PathObject::kNodeSlots; ++s) {
        const PathNode& node = object.nodes[s];
        if (node.kind == 0.0f) break;
        held = s + 1;
        if (node.nextNode == -1.0f) continue;
        const int t = LinkIndex(node.nextNode);
        if (t < 0 || !(marked[s] || marked[t])) continue;
        const PathNode& target = object.nodes[t];
        links.push_back({node.x, node.y, target.x, target.y});
    }
    if (whole && links.size() > linksBefore) return;
    for (int s = 0; s < held; ++s) {
        if (marked[s]) nodes.push_back({object.nodes[s].x, object.nodes[s].y});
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
    const Slots all = Slots().set();
    for (const int g : diff.removed) {
        if (Held(file, g)) AddObject(overlay, DiffMark::Removed, file.objects[g], all, true);
    }
    // A changed object: what changed, over what it was in the file.
    for (const compare::ObjectChange& change : diff.changed) {
        Slots inFile, inOpen;
        if (change.TypeChanged()) inFile = inOpen = all;
        for (const compare::NodeChange& node : change.nodes) {
            if (node.a >= 0) inFile.set(node.a);
            if (node.b >= 0) inOpen.set(node.b);
        }
        if (Held(file, change.a)) AddObject(overlay, DiffMark::OldShape, file.objects[change.a], inFile, false);
        if (Held(open, change.b)) AddObject(overlay, DiffMark::Changed, open.objects[change.b], inOpen, false);
    }
    for (const int g : diff.added) {
        if (Held(open, g)) AddObject(overlay, DiffMark::Added, open.objects[g], all, true);
    }
    return overlay;
}

}  // namespace vantrel
