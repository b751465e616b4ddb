#include "view/camera_tool.h"

#include <algorithm>
#include <cmath>

#include "view/navigation.h"

namespace vantrel {

namespace {

// Pixels to world units for a pan step: f = zoom / 790 for every window size.
constexpr float kPanDivisor = 790.0f;
constexpr float kWheelUnitsPerNotch = 25.0f;
constexpr float kWheelDeltaPerNotch = 120.0f;

}  // namespace

bool CameraTool::Press(InputState& in, MouseButton button) {
    if (button != MouseButton::Right) return false;
    rightButtonDown = true;
    lastRightPoint = in.point;
    c_.host.TakeCapture();
    return true;
}

void CameraTool::Move(InputState& in) {
    // A left drag that moves no node pans; letting go of Ctrl turns the
    // next move into a pan from the press or the last pan step.
    if (c_.left.down && !in.moveTaken && !c_.ops.Placing() && !in.keys.Ctrl()) Pan(in.point);
    if (rightButtonDown) ZoomByDrag(in.point);
}

bool CameraTool::Release(InputState& in, MouseButton button) {
    if (button != MouseButton::Right) return false;
    rightButtonDown = false;
    lastRightPoint = in.point;
    c_.host.ReleaseCapture();
    return false;
}

void CameraTool::Cancel() {
    rightButtonDown = false;
    lastRightPoint = ClientPoint{};
}

void CameraTool::Pan(ClientPoint p) {
    const int dx = p.x - c_.left.last.x;
    const int dy = p.y - c_.left.last.y;
    const float f = c_.camera.zoom / kPanDivisor;
    c_.camera.panX += -static_cast<float>(dx) * f;
    c_.camera.panY += static_cast<float>(dy) * f;
    c_.left.last = p;
    c_.host.Repaint();
}

void CameraTool::ZoomByDrag(ClientPoint p) {
    const float d = static_cast<float>(4 * (lastRightPoint.y - p.y));
    // A step that would come too close is dropped whole, not clamped.
    if (c_.camera.zoom + d < kDragZoomLimit) c_.camera.zoom += d;
    lastRightPoint = p;
    c_.host.Repaint();
}

bool CameraTool::Wheel(int delta) {
    Camera& camera = c_.camera;
    const float s = std::fabs(static_cast<float>(delta) / kWheelDeltaPerNotch) * kWheelUnitsPerNotch;
    // Tested before the step: the eye can come as close as just under 25 units.
    if (delta > 0 && camera.zoom < kWheelZoomLimit) camera.zoom += s;
    if (delta < 0) camera.zoom -= s;
    c_.host.Repaint();
    return true;
}

bool CameraTool::Wheel(int delta, ClientPoint p) {
    Camera& camera = c_.camera;
    if (!c_.options.zoomTowardPointer || viewWidth_ <= 0 || viewHeight_ <= 0) return Wheel(delta);
    // As the plain wheel: a forward step only while the eye is far enough.
    if (delta > 0 && camera.zoom >= kWheelZoomLimit) return true;
    const double notches = static_cast<double>(delta) / kWheelDeltaPerNotch;
    const double distance = -static_cast<double>(camera.zoom) / std::pow(kPointerZoomFactor, notches);
    const float zoom = static_cast<float>(-std::min(distance, -static_cast<double>(kFarthestZoom)));
    if (zoom == camera.zoom) return true;
    const ViewSize size{static_cast<double>(viewWidth_), static_cast<double>(viewHeight_)};
    camera = ZoomedToward(camera, size, p.x, p.y, zoom);
    c_.host.Repaint();
    return true;
}

void CameraTool::SetViewSize(int width, int height) {
    viewWidth_ = width;
    viewHeight_ = height;
}

int CameraTool::CenterOnNode(int g, int n) {
    if (g < 0 || g >= PathNetwork::kSlots || n < 0 || n >= PathObject::kNodeSlots) return 0;
    const PathNode& node = c_.net.objects[g].nodes[n];
    c_.camera.panX = -node.x;
    c_.camera.panY = -node.y;
    c_.host.Repaint();
    return 0;
}

}  // namespace vantrel
