// The camera's tool: a left drag pans, a right drag zooms, the wheel zooms
// (toward the pointer when that option is on), and a node can be centred.
#pragma once

#include "view/tool.h"

namespace vantrel {

// The zoom limits of the gestures (zoom is minus the eye's height).
// Dragging never brings the eye to 20 units of the ground or closer.
constexpr float kDragZoomLimit = -20.0f;
// A forward wheel step is taken only while the eye is farther than 50 units.
constexpr float kWheelZoomLimit = -50.0f;
// Fit, Frame and the zoom toward the pointer stay within these: no nearer
// than a forward wheel step is taken, and the ground short of the far plane.
constexpr float kNearestFitZoom = kWheelZoomLimit;
constexpr float kFarthestZoom = -3900.0f;
// The zoom toward the pointer: a notch forward divides the distance by this.
constexpr float kPointerZoomFactor = 1.25f;

class CameraTool final : public Tool {
public:
    explicit CameraTool(ToolContext context) : c_(context) {}

    bool Press(InputState& in, MouseButton button) override;
    void Move(InputState& in) override;
    bool Release(InputState& in, MouseButton button) override;
    void Cancel() override;

    bool Wheel(int delta);
    bool Wheel(int delta, ClientPoint p);
    void SetViewSize(int width, int height);
    // Pans so that node n of object g lies in the middle of the view.
    int CenterOnNode(int g, int n);

    bool rightButtonDown = false;
    ClientPoint lastRightPoint;

private:
    void Pan(ClientPoint p);
    void ZoomByDrag(ClientPoint p);

    ToolContext c_;
    int viewWidth_ = 0;
    int viewHeight_ = 0;
};

}  // namespace vantrel
