// What a pick yields when the hit records under the pointer overflow the
// 32-word buffer: rather than nothing, the hit nodes nearest the pointer, so
// that a click where nodes are dense (a junction at the fitted zoom) still
// finds the node it was aimed at. Shared by the GL_SELECT and the CPU pick.
// Window-free.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "view/cpu_pick.h"
#include "view/scene.h"

namespace vantrel {

// The named hit records among `words` (all `records` of them, none cut off),
// ranked: the selected object's nodes first, then by distance from the
// pointer, then in drawing order. Returns the first two, 0 where none.
// `pickMatrix` is the picking projection, which puts the pointer at the
// centre of the pick square.
std::pair<NodeRef, NodeRef> NearestHitNodes(const std::vector<std::uint32_t>& words, int records,
                                            const SceneInputs& scene, const Matrix4f& pickMatrix);

}  // namespace vantrel
