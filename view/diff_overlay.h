// The differences between a file and the open network as the map draws
// them, over everything but the rings: what the network added, where what it
// removed was (a ghost), and of each changed object its changed nodes (a
// square each) and their links, over their old shape as a ghost. Drawn by
// the walk's last part and never picked.
// Window-free.
#pragma once

#include <array>
#include <vector>

#include "model/compare/network_diff.h"
#include "model/path_network.h"
#include "view/scene.h"
#include "view/view_bounds.h"

namespace vantrel {

// In drawing order: the ghosts first, so that what is there now lies over them.
enum class DiffMark { Removed, OldShape, Changed, Added, kCount };

// Colours no node, link, ring, route or box has; whole bytes, so both
// renderers round them alike.
constexpr float kDiffColours[static_cast<int>(DiffMark::kCount)][3] = {
    {153 / 255.0f, 26 / 255.0f, 51 / 255.0f},    // removed: a dark crimson ghost
    {140 / 255.0f, 140 / 255.0f, 153 / 255.0f},  // old shape: a grey ghost
    {0 / 255.0f, 128 / 255.0f, 255 / 255.0f},    // changed: azure
    {115 / 255.0f, 242 / 255.0f, 51 / 255.0f},   // added: lime
};
constexpr float kDiffLineWidth = 3.0f;
// Nodes are squares of lines around them, so that the node's own point
// shows inside. Half their side, in pixels.
constexpr float kDiffNodePixels = 4.0f;
// At the rings' height: where the batched frame orders the unselected objects
// by depth keys, what lies above z 0 meets other depths there than in the
// immediate frame.
constexpr float kDiffZ = 0.0f;

struct DiffSegment {
    float x1, y1, x2, y2;
};

// What the batched frame sends of one kind, made once per comparison: the
// links' ends, two a link, and the nodes whose squares it draws, each
// without the copies that would only draw the same pixels again in the
// same colour; with runs of nearby ones, so that what lies outside the view
// is left out.
struct DiffBatch {
    std::vector<float> linkEnds;  // x, y
    std::vector<BoundsGroup> linkGroups;
    std::vector<SceneVertex> nodes;
    std::vector<BoundsGroup> nodeGroups;  // around the nodes: widen by the square's reach
};

struct DiffOverlay {
    // Each kind's links and nodes, drawn one group a kind.
    std::array<std::vector<DiffSegment>, static_cast<int>(DiffMark::kCount)> links;
    std::array<std::vector<SceneVertex>, static_cast<int>(DiffMark::kCount)> nodes;
    std::array<DiffBatch, static_cast<int>(DiffMark::kCount)> batches;
    bool Empty() const;
};

// Fills `overlay.batches` from its links and nodes.
void BatchDiffOverlay(DiffOverlay& overlay);

// `diff` is DiffNetworks(file, open): removed objects are the file's, added
// ones the open network's, a changed one drawn as the network holds it over
// the file's shape.
DiffOverlay BuildDiffOverlay(const compare::NetworkDiff& diff, const PathNetwork& file, const PathNetwork& open);

}  // namespace vantrel
