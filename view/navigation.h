// Finding one's way in the view: the ground under a pixel, zooming toward
// it, framing a set of nodes, the pointer's line for the status bar and the
// object number a user asks to go to. Window-free: the same math as the GL
// projection (view/gl_setup.cpp), done on the CPU so that no frame is needed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "edit/display_switches.h"
#include "model/path_network.h"
#include "view/camera.h"

namespace vantrel {

// The view's size in the pixels the points are given in.
struct ViewSize {
    double width = 0;
    double height = 0;
    bool Empty() const { return width <= 0 || height <= 0; }
};

// The ground point (z = 0) under pixel (x, y), origin top left, as
// ScreenToGround finds it through the GL matrices.
WorldPoint GroundUnderPixel(const Camera& camera, ViewSize size, double x, double y);

// The camera at distance -newZoom whose ground point under (x, y) is the
// one `camera` has there.
Camera ZoomedToward(const Camera& camera, ViewSize size, double x, double y, float newZoom);

// A rectangle of the ground.
struct GroundBox {
    float minX, minY, maxX, maxY;
};

// The nodes a frame draws: those of the shown types and of the selected
// object, up to each object's first empty slot. None: nothing is drawn.
std::optional<GroundBox> VisibleNodesBox(const PathNetwork& net, const Selection& selection,
                                         const DisplaySwitches& switches);
// Object g's nodes up to its first empty slot; none when it has none.
std::optional<GroundBox> ObjectNodesBox(const PathNetwork& net, int g);

// Centred on the box, at the distance where the box fills `share` of the
// view's width or height (whichever it reaches first), within the zoom
// limits of the gestures (view/camera_tool.h).
Camera Framing(const GroundBox& box, double aspect, double share);
constexpr double kFitShare = 0.9;    // Fit Network leaves a margin
constexpr double kFrameShare = 0.5;  // Frame Selection: about half the view

// "x 568.97 y 918.22 (file 9103.5, 14691.5)  zoom 500.0": the ground point
// in the editor's units and the file's (16 times), and the eye's distance.
// The same text in every locale.
std::string PointerStatusText(const WorldPoint& ground, float zoom);

// What "Go to Object" asked for, read from the two texts the user typed.
struct GoToRequest {
    int object = 0;
    int node = -1;        // -1: no node asked for
    std::string problem;  // empty when the request names an object of the network
};
// The object a whole decimal number from 1 to objectCount, the node empty or
// a filled slot of it; blanks around the numbers are allowed.
GoToRequest ReadGoToRequest(std::string_view objectText, std::string_view nodeText, const PathNetwork& net);

}  // namespace vantrel
