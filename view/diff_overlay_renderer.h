// Draws a comparison's differences in the batched frame from the arrays
// built once per comparison (DiffBatch): the same lines as the walk draws
// them, one call a kind, with the runs that lie wholly outside the view left
// out. The squares' corners depend on the zoom alone, so they are made anew
// only when it changes.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "view/diff_overlay.h"
#include "view/view_bounds.h"

namespace vantrel {

class DiffOverlayRenderer {
public:
    // Where the walk's differences part would draw; `shown`: the ground the
    // frame shows, none to send everything.
    void Draw(const SceneInputs& scene, const ViewRect* shown);
    // Runs of links and nodes the last frame left out as out of view, and
    // the lines it sent.
    int LastGroupsLeftOut() const { return groupsLeftOut_; }
    int LastLines() const { return lines_; }

private:
    void Prepare(const std::shared_ptr<const DiffOverlay>& overlay, float half);

    // What the vertices below were made from.
    std::shared_ptr<const DiffOverlay> overlay_;
    float half_ = 0;
    bool prepared_ = false;
    // Per kind: the links' ends, then four corners a node.
    std::array<std::vector<float>, static_cast<int>(DiffMark::kCount)> vertices_;
    std::vector<std::uint32_t> indices_;
    Runs runs_;
    int groupsLeftOut_ = 0;
    int lines_ = 0;
};

}  // namespace vantrel
