// What one frame of the view shows, and the geometry rules that drawing and
// picking share. Window-free.
#pragma once

#include <optional>

#include "edit/connect_state.h"
#include "edit/display_switches.h"
#include "model/path_network.h"

namespace vantrel {

// The picture's sizes, alike for drawing and picking.
constexpr float kLinkZ = 0.1f;  // links and arrows lie just above the points
constexpr float kGroundHalf = 2000.0f;
constexpr float kUnselectedPointSize = 11.0f;
constexpr float kSelectedPointSize = 15.0f;  // also the connection-mode points
constexpr float kUnselectedLinkWidth = 0.1f;
constexpr float kSelectedLinkWidth = 2.5f;
constexpr float kSelectedNodeLinkWidth = 4.0f;
constexpr float kCrossLineWidth = 0.01f;
constexpr float kCrossHalf = 6.0f;
// The colour in force when the first objects are drawn.
constexpr float kStartColour[3] = {0.5f, 1.0f, 1.0f};

// Everything one frame reads; the renderer never writes any of it.
struct SceneInputs {
    const PathNetwork* network = nullptr;
    Selection selection;
    const ConnectState* connect = nullptr;  // null: not collecting
    DisplaySwitches switches;
};

// The two strokes of an arrowhead on a link from (x1, y1) to its tip (x2, y2).
struct ArrowStrokes {
    float ax, ay;  // end of the first stroke
    float bx, by;  // end of the second stroke
};

// Strokes of length 3 leaving the tip at 30 degrees either side of the link,
// on the source's side. A link of zero length has no direction: no arrow.
std::optional<ArrowStrokes> ArrowFor(float x1, float y1, float x2, float y2);

// Whether the scene draws objects of this type (None never; an unknown type
// word always).
bool TypeShown(ObjectType type, const DisplaySwitches& switches);

}  // namespace vantrel
