#include "view/input_dispatch.h"

#include <initializer_list>

namespace vantrel {

InputDispatcher::InputDispatcher(const PathNetwork& net, const Selection& selection, EditOperations& ops,
                                 Camera& camera, InputHost& host)
    : context_{net, selection, ops, camera, host, options_, left_},
      place_(context_),
      connect_(context_),
      setDrag_(context_),
      camera_(context_),
      pick_(context_, camera_),
      box_(context_),
      nodeDrag_(context_),
      host_(host) {}

void InputDispatcher::KeyDown(int virtualKey) {
    InputState in(host_, lastMousePoint);
    for (Tool* tool : std::initializer_list<Tool*>{&box_, &place_, &connect_, &pick_}) {
        if (tool->Key(in, virtualKey)) return;
    }
}

void InputDispatcher::LButtonDown(ClientPoint p) {
    InputState in(host_, p);
    for (Tool* tool : std::initializer_list<Tool*>{&place_, &connect_, &setDrag_, &pick_, &box_, &nodeDrag_}) {
        if (tool->Press(in, MouseButton::Left)) return;
    }
}

void InputDispatcher::LButtonUp(ClientPoint p) {
    InputState in(host_, p);
    for (Tool* tool : std::initializer_list<Tool*>{&box_, &setDrag_, &nodeDrag_}) tool->Release(in, MouseButton::Left);
}

void InputDispatcher::LButtonDblClk(ClientPoint p) {
    InputState in(host_, p);
    for (Tool* tool : std::initializer_list<Tool*>{&connect_, &place_, &pick_}) {
        if (tool->DoubleClick(in, MouseButton::Left)) return;
    }
}

void InputDispatcher::MouseMove(ClientPoint p) {
    lastMousePoint = p;
    if (!host_.HasCapture()) return;
    InputState in(host_, p);
    for (Tool* tool : std::initializer_list<Tool*>{&box_, &setDrag_, &nodeDrag_, &camera_}) tool->Move(in);
}

void InputDispatcher::RButtonDown(ClientPoint p) {
    InputState in(host_, p);
    camera_.Press(in, MouseButton::Right);
}

void InputDispatcher::RButtonUp(ClientPoint p) {
    InputState in(host_, p);
    camera_.Release(in, MouseButton::Right);
}

void InputDispatcher::RButtonDblClk(ClientPoint p) {
    InputState in(host_, p);
    pick_.DoubleClick(in, MouseButton::Right);
}

bool InputDispatcher::MouseWheel(int delta) { return camera_.Wheel(delta); }

bool InputDispatcher::MouseWheel(int delta, ClientPoint p) { return camera_.Wheel(delta, p); }

void InputDispatcher::CancelGestures() {
    for (Tool* tool : std::initializer_list<Tool*>{&box_, &setDrag_, &nodeDrag_, &camera_, &place_}) tool->Cancel();
    if (host_.HasCapture()) host_.ReleaseCapture();
}

ToolOverlay InputDispatcher::Overlay() const {
    ToolOverlay overlay;
    for (const Tool* tool : std::initializer_list<const Tool*>{&box_, &nodeDrag_}) tool->AddToOverlay(overlay);
    return overlay;
}

}  // namespace vantrel
