// The sizes of the picture and the immediate-mode steps that the reference
// renderer and the batched renderer draw alike.
#pragma once

#include "view/scene_renderer.h"

namespace vantrel::drawing {

constexpr float kLinkZ = 0.1f;  // links and arrows lie just above the points
constexpr float kGroundHalf = 2000.0f;
constexpr float kUnselectedPointSize = 11.0f;
constexpr float kSelectedPointSize = 15.0f;  // also the connection-mode points
constexpr float kUnselectedLinkWidth = 0.1f;
constexpr float kSelectedLinkWidth = 2.5f;
constexpr float kSelectedNodeLinkWidth = 4.0f;
constexpr float kCrossLineWidth = 0.01f;
constexpr float kCrossHalf = 6.0f;

// The textured ground square.
void DrawGround();

// The points collected in connection mode, unnamed. With passEverywhere
// they are drawn whatever the depth buffer holds, as over the batched
// renderer's order keys, where their own depth would always have passed.
void DrawConnectionPoints(const SceneInputs& scene, bool passEverywhere);

// The selected object's nodes (named, for picking), its links with their
// arrows, and the selected node's link and cross. Names are ignored outside
// selection mode, so display frames draw the same pixels.
void DrawSelectedObject(const SceneInputs& scene);

}  // namespace vantrel::drawing
