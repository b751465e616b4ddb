// What one frame of the view shows, and the geometry rules that drawing and
// picking share. Window-free.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "edit/connect_state.h"
#include "edit/display_switches.h"
#include "model/path_network.h"
#include "view/view_looks.h"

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

// Rings around nodes, over everything else: colours no node, link, cross or
// connection point has, sizes in pixels so they look alike at every zoom.
constexpr float kProblemMarkColour[3] = {1.0f, 1.0f, 0.0f};
// Green in whole bytes: half of 255 is a tie the GL may round either way.
constexpr float kSnapMarkColour[3] = {1.0f, 128 / 255.0f, 0.0f};
constexpr float kProblemMarkPixels = 12.0f;  // ring radius
constexpr float kSnapMarkPixels = 17.0f;     // larger, so it shows around a problem ring
constexpr float kMarkLineWidth = 2.0f;
// Sides of a ring `pixels` in radius: the fewest, in fours, that keep each
// side within a quarter pixel of the circle (16 for a problem ring, 20 for
// the snap ring); a frame of every problem ring sends its vertices.
int RingSegments(float pixels);
// Nodes of the set of selected nodes: a smaller ring of fewer sides, since a
// whole network may be selected.
constexpr float kSelectedMarkColour[3] = {0.6f, 0.2f, 1.0f};
constexpr float kSelectedMarkPixels = 9.0f;
constexpr int kSelectedMarkSegments = 8;
// The selection box while it is drawn.
constexpr float kBoxColour[3] = {1.0f, 1.0f, 1.0f};
constexpr float kBoxLineWidth = 1.0f;

// The route of Find Route and the nodes it marks, in a colour of its own too.
constexpr float kRouteColour[3] = {0.0f, 0.85f, 0.85f};
constexpr float kRouteLineWidth = 4.0f;
constexpr float kRouteMarkPixels = 9.0f;
constexpr float kRouteZ = 0.2f;  // over the links

struct DiffOverlay;

enum class MarkKind { Problem, SnapTarget, Selected, Route };

struct SceneVertex {
    float x, y;  // points lie at z 0
};

struct SceneMark {
    float x = 0, y = 0;
    MarkKind kind = MarkKind::Problem;
    bool operator==(const SceneMark&) const = default;
};

// Everything one frame reads; the renderer never writes any of it.
struct SceneInputs {
    const PathNetwork* network = nullptr;
    Selection selection;
    const ConnectState* connect = nullptr;  // null: not collecting
    DisplaySwitches switches;
    ViewLooks looks;  // the view's own choices; at their defaults the picture is the plain one
    // Drawn last and never picked; none: the frame is as without them.
    std::vector<SceneMark> marks;
    // Find Route's way, node by node; drawn before the marks, never picked.
    std::vector<SceneVertex> route;
    float worldPerPixel = 0;  // at the ground, for the marks' sizes
    // The selection box being drawn, corners in world units; drawn with the marks.
    std::optional<std::array<float, 4>> box;
    // The differences against a compared file, drawn under the route and
    // the rings, never picked; null: none shown.
    std::shared_ptr<const DiffOverlay> differences;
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
