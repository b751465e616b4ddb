#include "view/diff_overlay_renderer.h"

#include <GL/gl.h>

#include <cmath>
#include <cstring>

namespace vantrel {

// Two coordinates a vertex put it at z 0.
static_assert(kDiffZ == 0.0f);

void DiffOverlayRenderer::Prepare(const std::shared_ptr<const DiffOverlay>& overlay, float half) {
    // Compared by bits: a NaN zoom must not rebuild every frame.
    if (prepared_ && overlay_ == overlay && std::memcmp(&half_, &half, sizeof half) == 0) return;
    prepared_ = true;
    overlay_ = overlay;
    half_ = half;
    for (int k = 0; k < static_cast<int>(DiffMark::kCount); ++k) {
        const DiffBatch& batch = overlay->batches[k];
        std::vector<float>& v = vertices_[k];
        v.assign(batch.linkEnds.begin(), batch.linkEnds.end());
        v.reserve(v.size() + batch.nodes.size() * 8);
        // As the walk makes them, so that both draw the very same lines.
        for (const SceneVertex& p : batch.nodes) {
            const float x0 = p.x - half, x1 = p.x + half, y0 = p.y - half, y1 = p.y + half;
            v.insert(v.end(), {x0, y0, x1, y0, x1, y1, x0, y1});
        }
    }
}

void DiffOverlayRenderer::Draw(const SceneInputs& scene, const ViewRect* shown) {
    groupsLeftOut_ = 0;
    lines_ = 0;
    if (!scene.differences && prepared_) {
        // The comparison ended: its arrays are not kept for nothing.
        overlay_.reset();
        prepared_ = false;
        for (auto& v : vertices_) v = {};
    }
    if (!scene.network || !scene.differences) return;
    const float half = kDiffNodePixels * scene.worldPerPixel;
    const float reach = std::abs(half);
    Prepare(scene.differences, half);
    glEnableClientState(GL_VERTEX_ARRAY);
    for (int k = 0; k < static_cast<int>(DiffMark::kCount); ++k) {
        const DiffBatch& batch = scene.differences->batches[k];
        const auto links = static_cast<std::uint32_t>(batch.linkEnds.size() / 4);
        indices_.clear();
        // The links' ends, two a link.
        if (shown) {
            groupsLeftOut_ += static_cast<int>(batch.linkGroups.size()) - VisibleRuns(batch.linkGroups, *shown, runs_);
            RunIndices(runs_, 2, indices_);
        } else {
            for (std::uint32_t i = 0; i < links * 2; ++i) indices_.push_back(i);
        }
        // A square's four sides, each from one corner to the next.
        auto square = [&](std::uint32_t node) {
            const std::uint32_t c = links * 2 + node * 4;
            indices_.insert(indices_.end(), {c, c + 1, c + 1, c + 2, c + 2, c + 3, c + 3, c});
        };
        for (std::uint32_t g = 0; g < batch.nodeGroups.size(); ++g) {
            const BoundsGroup& b = batch.nodeGroups[g];
            if (shown && !shown->Meets(b.x0 - reach, b.y0 - reach, b.x1 + reach, b.y1 + reach)) {
                ++groupsLeftOut_;
                continue;
            }
            for (std::uint32_t n = b.first; n < b.first + b.count; ++n) square(n);
        }
        if (indices_.empty()) continue;
        lines_ += static_cast<int>(indices_.size() / 2);
        glLineWidth(kDiffLineWidth);
        glColor3f(kDiffColours[k][0], kDiffColours[k][1], kDiffColours[k][2]);
        glVertexPointer(2, GL_FLOAT, 0, vertices_[k].data());
        glDrawElements(GL_LINES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_INT, indices_.data());
    }
    glDisableClientState(GL_VERTEX_ARRAY);
}

}  // namespace vantrel
