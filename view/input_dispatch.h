// Turns the view's mouse and keyboard messages into camera moves, node
// selection and editing operations. Window-free: the view translates its
// toolkit events into these calls and implements InputHost, so every row of
// the dispatch table is tested without a window.
#pragma once

#include <utility>

#include "edit/path_editor.h"
#include "model/path_network.h"

namespace vantrel {

// Modifier keys as held when the message is handled, left and right apart.
struct ModifierKeys {
    bool leftShift = false;
    bool rightShift = false;
    bool leftCtrl = false;
    bool rightCtrl = false;

    bool Ctrl() const { return leftCtrl || rightCtrl; }
    bool Shift() const { return leftShift || rightShift; }
    // Ctrl and Shift of the same side: left Ctrl with right Shift does not count.
    bool CtrlShift() const { return (leftCtrl && leftShift) || (rightCtrl && rightShift); }
};

// Client-area pixels, origin top left, y growing downward.
struct ClientPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(ClientPoint, ClientPoint) = default;
};

// The camera: the projection is perspective(45, aspect, 0.1, 4000) times
// translation(panX, panY, zoom). zoom is minus the eye's height over z = 0.
struct Camera {
    float panX = 0;
    float panY = 0;
    float zoom = -500;
};

// What the dispatcher needs from the window that owns it.
class InputHost {
public:
    virtual ~InputHost() = default;
    virtual ModifierKeys Modifiers() = 0;
    virtual std::pair<NodeRef, NodeRef> PickNodes(ClientPoint p) = 0;
    // False when the projection cannot be inverted; `out` is then unchanged.
    virtual bool ScreenToWorld(ClientPoint p, WorldPoint& out) = 0;
    virtual bool HasCapture() const = 0;
    virtual void TakeCapture() = 0;
    virtual void ReleaseCapture() = 0;
    virtual void Repaint() = 0;
    virtual void RefreshNodeGrid(int g) = 0;
    virtual void NodeRowSelected(int row) = 0;
    virtual void ObjectRowSelected(int row) = 0;
    // Every row of the object list and of the node list loses its selected and focused state.
    virtual void ClearListSelections() = 0;
};

// Virtual-key codes the view acts on (main keyboard digits and letters).
enum VirtualKey : int {
    kKey1 = 0x31,
    kKey2 = 0x32,
    kKey3 = 0x33,
    kKeyA = 0x41,
    kKeyC = 0x43,
    kKeyD = 0x44,
};

class InputDispatcher {
public:
    InputDispatcher(PathNetwork& net, Selection& selection, PathEditor& editor, Camera& camera,
                    InputHost& host);

    void KeyDown(int virtualKey);  // every key-down message, repeats included
    void MouseMove(ClientPoint p);
    void LButtonDown(ClientPoint p);
    void LButtonUp(ClientPoint p);
    void LButtonDblClk(ClientPoint p);
    void RButtonDown(ClientPoint p);
    void RButtonUp(ClientPoint p);
    void RButtonDblClk(ClientPoint p);
    void MouseWheel(int delta);  // 120 per notch
    void CenterOnNode(int g, int n);

    bool leftButtonDown = false;
    ClientPoint lastLeftPoint;
    bool rightButtonDown = false;
    ClientPoint lastRightPoint;
    ClientPoint lastMousePoint;

private:
    PathNetwork& net_;
    Selection& sel_;
    PathEditor& editor_;
    Camera& camera_;
    InputHost& host_;
};

}  // namespace vantrel
