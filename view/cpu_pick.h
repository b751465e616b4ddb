// PickNodes without the GL: finds the hit records that drawing the scene in
// GL_SELECT mode through the 13 x 13 pick region would write, with Mesa's
// single-precision transform and clipping rules, and scans them the same way.
// Window-free; a spatial grid over the batch keeps a click far cheaper than
// a frame.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "view/camera.h"
#include "view/scene_batch.h"
#include "view/scene.h"

namespace vantrel {

struct PickViewport {
    int x = 0, y = 0, width = 0, height = 0;
};

// Column-major, as the GL keeps matrices.
using Matrix4f = std::array<float, 16>;

// The picking projection as the GL builds it in single precision:
// gluPickMatrix (13 x 13 at (x, height - y)) times perspective(45, aspect,
// 0.1, 7000) times translation(panX, panY, zoom).
Matrix4f PickProjectionMatrix(const Camera& camera, double aspectRatio, const PickViewport& viewport, int x, int y);

// The words GL_SELECT writes: a name count, two depth words, the names.
struct SelectRecords {
    std::vector<std::uint32_t> words;  // at most the word limit asked for
    int wordCount = 0;                 // all words written, also past the limit
    int records = 0;
};

class CpuPicker {
public:
    // The first and second node names of the scan of words 1 to 19 of a
    // 32-word buffer, (0, 0) for no hit, as the GL_SELECT pick; when the hits
    // overflow the buffer, the nearest hit node alone (NearestHitNode).
    std::pair<NodeRef, NodeRef> Pick(const SceneInputs& scene, const Camera& camera, double aspectRatio,
                                     const PickViewport& viewport, int x, int y);

    // The records themselves, up to wordLimit words (counting stops there too
    // once it is passed); for comparing against a GL_SELECT buffer.
    SelectRecords Records(const SceneInputs& scene, const Camera& camera, double aspectRatio,
                          const PickViewport& viewport, int x, int y, int wordLimit);

    // The batch it searches; the view shares it with the batched renderer.
    void ShareBatch(SceneBatch* batch) { batch_ = batch ? batch : &ownBatch_; }

private:
    void BuildGrid();

    SceneBatch ownBatch_;
    SceneBatch* batch_ = &ownBatch_;
    std::uint64_t gridRevision_ = ~0ull;
    // Uniform grid over the batch: cell lists of point and link indices.
    float originX_ = 0, originY_ = 0, cellSize_ = 1;
    int columns_ = 0, rows_ = 0;
    std::vector<int> cellPointStart_, cellPoints_;
    std::vector<int> cellLinkStart_, cellLinks_;
    std::vector<int> farPoints_, farLinks_;  // outside the grid: always tested
    std::vector<std::uint32_t> linkStamp_;
    std::uint32_t stamp_ = 0;
};

}  // namespace vantrel
