// Finds the nodes drawn under a client point by drawing the scene once more
// in GL_SELECT mode through a 13 x 13 pixel pick region.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "view/camera.h"
#include "view/scene_renderer.h"

namespace vantrel {

// The first and second node names met under (x, y) in drawing order, each 0
// when absent; (0, 0) when nothing is hit. When the hit records overflow the
// 32-word buffer, the nearest hit node alone instead (NearestHitNode). (x, y) are framebuffer pixels, origin top left; the current
// viewport gives the flip. Needs a current context; leaves the projection
// matrix as it found it and the modelview matrix selected.
std::pair<NodeRef, NodeRef> GLSelectPick(const SceneInputs& scene, const Camera& camera,
                                         double aspectRatio, int x, int y);

// The hit buffer of that pick, of bufferWords words, and the count of
// records in it (-1 when they overflowed it).
struct GLSelectHits {
    std::vector<std::uint32_t> words;
    int records = 0;
};

// Draws the pick as GLSelectPick does, into a buffer of the size asked for.
GLSelectHits GLSelectRecords(const SceneInputs& scene, const Camera& camera, double aspectRatio, int x, int y,
                             int bufferWords);

}  // namespace vantrel
