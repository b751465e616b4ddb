#include "view/diff_overlay.h"

#include <bitset>
#include <cstdint>
#include <cstring>
#include <unordered_set>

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

// The bits of a float: a copy with the same bits draws the same pixels,
// where equal values may not (0 and -0) or never are (NaN).
std::uint64_t Bits(float a, float b) {
    std::uint32_t x, y;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return (std::uint64_t{x} << 32) | y;
}

struct SegmentBits {
    std::uint64_t from, to;
    bool operator==(const SegmentBits&) const = default;
};
struct SegmentHash {
    std::size_t operator()(const SegmentBits& s) const {
        return std::hash<std::uint64_t>()(s.from * 0x9E3779B97F4A7C15ull ^ s.to);
    }
};

// One kind's lines all have one colour and one depth, so a line drawn
// again, with its ends in the same order, changes no pixel: it goes.
DiffBatch BatchOf(const std::vector<DiffSegment>& links, const std::vector<SceneVertex>& nodes) {
    DiffBatch batch;
    std::unordered_set<SegmentBits, SegmentHash> seenLinks;
    seenLinks.reserve(links.size());
    batch.linkEnds.reserve(links.size() * 4);
    for (const DiffSegment& l : links) {
        if (!seenLinks.insert({Bits(l.x1, l.y1), Bits(l.x2, l.y2)}).second) continue;
        batch.linkEnds.insert(batch.linkEnds.end(), {l.x1, l.y1, l.x2, l.y2});
    }
    std::unordered_set<std::uint64_t> seenNodes;
    seenNodes.reserve(nodes.size());
    for (const SceneVertex& p : nodes) {
        if (seenNodes.insert(Bits(p.x, p.y)).second) batch.nodes.push_back(p);
    }
    const std::vector<float>& ends = batch.linkEnds;
    batch.linkGroups = GroupRuns(ends.size() / 4, [&](std::size_t i, float& x0, float& y0, float& x1, float& y1) {
        SegmentBox(ends[i * 4], ends[i * 4 + 1], ends[i * 4 + 2], ends[i * 4 + 3], x0, y0, x1, y1);
    });
    batch.nodeGroups = GroupRuns(batch.nodes.size(), [&](std::size_t i, float& x0, float& y0, float& x1, float& y1) {
        const SceneVertex& p = batch.nodes[i];
        SegmentBox(p.x, p.y, p.x, p.y, x0, y0, x1, y1);
    });
    return batch;
}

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
    BatchDiffOverlay(overlay);
    return overlay;
}

void BatchDiffOverlay(DiffOverlay& overlay) {
    for (int k = 0; k < static_cast<int>(DiffMark::kCount); ++k) {
        overlay.batches[k] = BatchOf(overlay.links[k], overlay.nodes[k]);
    }
}

}  // namespace vantrel
