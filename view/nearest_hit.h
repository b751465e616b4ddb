// What a pick yields when the hit records under the pointer overflow the
// 32-word buffer: rather than nothing, the hit node nearest the pointer, so
// that a click where nodes are dense (a junction at the fitted zoom) still
// finds the node it was aimed at. Shared by the GL_SELECT and the CPU pick.
// Window-free.
#pragma once

#include <cstdint>
#include <vector>

#include "view/cpu_pick.h"
#include "view/scene.h"

namespace vantrel {

// Among the named hit records of `words` (all `records` of them, none cut
// off): the selected object's node nearest the pointer, else any object's,
// the one drawn first among equally near ones; 0 when no node was hit. One
// node, not two: the gestures that read a second node (matching up, the
// next node, the root) take it from the drawing order, which is lost here.
// `pickMatrix` is the picking projection, which puts the pointer at the
// centre of the pick square.
NodeRef NearestHitNode(const std::vector<std::uint32_t>& words, int records, const SceneInputs& scene,
                       const Matrix4f& pickMatrix);

}  // namespace vantrel
