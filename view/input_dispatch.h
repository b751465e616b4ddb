// Turns the view's mouse and keyboard messages into camera moves, node
// selection and editing operations. Window-free: the view translates its
// toolkit events into these calls and implements InputHost, so every row of
// the dispatch table is tested without a window.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "edit/display_switches.h"
#include "edit/edit_operations.h"
#include "model/path_network.h"
#include "view/camera.h"

namespace vantrel {

// Modifier keys as held when the message is handled, left and right apart.
struct ModifierKeys {
    bool leftShift = false;
    bool rightShift = false;
    bool leftCtrl = false;
    bool rightCtrl = false;
    bool alt = false;  // either side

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

// What the dispatcher needs from the window that owns it. Changes of the
// network and the selection reach the window as the document's notices; only
// camera moves, which are the window's own, are asked for here.
class InputHost {
public:
    virtual ~InputHost() = default;
    virtual void Repaint() = 0;  // the camera moved
    virtual ModifierKeys Modifiers() = 0;
    virtual std::pair<NodeRef, NodeRef> PickNodes(ClientPoint p) = 0;
    // False when the projection cannot be inverted; `out` is then unchanged.
    virtual bool ScreenToWorld(ClientPoint p, WorldPoint& out) = 0;
    // Where the node that follows the pointer at p goes, given the ground
    // point under p: that point, or a node it snaps onto.
    virtual WorldPoint FollowTarget(ClientPoint p, WorldPoint ground) = 0;
    virtual bool HasCapture() const = 0;
    virtual void TakeCapture() = 0;
    virtual void ReleaseCapture() = 0;
    // A short note for the user, such as why a gesture did nothing.
    virtual void Note(const std::string& text) { static_cast<void>(text); }
    // Every node drawn under p, ascending, for Tab to step through.
    virtual std::vector<NodeRef> NodesUnder(ClientPoint p) {
        static_cast<void>(p);
        return {};
    }
    // The display switches: a selection box takes the nodes of the shown types.
    virtual DisplaySwitches Shown() { return {}; }
};

// Virtual-key codes the view acts on (main keyboard digits and letters).
enum VirtualKey : int {
    kKey1 = 0x31,
    kKey2 = 0x32,
    kKey3 = 0x33,
    kKeyA = 0x41,
    kKeyC = 0x43,
    kKeyD = 0x44,
    // Keys of the set of selected nodes.
    kKeyTab = 0x09,
    kKeyEscape = 0x1B,
    kKeyDelete = 0x2E,
};

// A press and release closer than this many pixels on both axes is a click, not a box.
constexpr int kBoxClickPixels = 3;

// What key C says when it ends collecting with too few nodes for an object.
inline constexpr char kConnectionTooSmall[] = "A connection object joins 3 to 10 nodes";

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

// Message handlers in the order a toolkit delivers them. A double-click
// arrives as press, release, double-click, release: the view calls
// LButtonDblClk for the second press, not LButtonDown.
class InputDispatcher {
public:
    // The network and selection are read here and changed only through `ops`.
    InputDispatcher(const PathNetwork& net, const Selection& selection, EditOperations& ops, Camera& camera,
                    InputHost& host);
    ~InputDispatcher();
    InputDispatcher(const InputDispatcher&) = delete;
    InputDispatcher& operator=(const InputDispatcher&) = delete;

    void KeyDown(int virtualKey);  // every key-down message, repeats included
    void MouseMove(ClientPoint p);
    void LButtonDown(ClientPoint p);
    void LButtonUp(ClientPoint p);
    void LButtonDblClk(ClientPoint p);
    void RButtonDown(ClientPoint p);
    void RButtonUp(ClientPoint p);
    void RButtonDblClk(ClientPoint p);
    bool MouseWheel(int delta);  // 120 per notch; always true (handled)
    // The wheel with the pointer at p: as above, or with zoomTowardPointer
    // each notch changes the distance by kPointerZoomFactor and keeps the
    // ground point under p where it is.
    bool MouseWheel(int delta, ClientPoint p);
    // The client area's size, in the pixels of ClientPoint.
    void SetViewSize(int width, int height);
    // Pans so that node n of object g lies in the middle of the view.
    int CenterOnNode(int g, int n);
    // Selects the node and centres the view on it, as a double-click on it does.
    void SelectAndCentre(NodeRef ref);
    // Ends a drag, a zoom by the right button and the placing of a node as
    // if their buttons went up: when a change outside them ended the gesture.
    void CancelGestures();

    bool leftButtonDown = false;
    ClientPoint lastLeftPoint;
    bool rightButtonDown = false;
    ClientPoint lastRightPoint;
    ClientPoint lastMousePoint;
    bool zoomTowardPointer = false;

    // Shift + left drag draws a box that selects the nodes inside it (the
    // set becomes them; with Alt at the release they are added, with Ctrl
    // removed), instead of panning.
    bool boxSelects = true;
    // A left press on any node selects it, without centring.
    bool clickSelects = false;
    // The box being drawn, from where the press was to the pointer.
    bool boxing = false;
    ClientPoint boxStart, boxEnd;

private:
    void SetNextNodeGesture(std::pair<NodeRef, NodeRef> pick);
    // After a new node: capture the pointer while the node follows it.
    void FollowPlacedNode();
    bool SelectOfSelectedObject(NodeRef ref);
    void StartLeftDrag(ClientPoint p, const ModifierKeys& keys);
    void FollowMouse(ClientPoint p);
    // Before a move: the drag's gesture, opened again when a change ended it.
    void KeepGesture(const char* name);
    void Pan(ClientPoint p);
    void ZoomByDrag(ClientPoint p);
    void ClearSelection();
    // Selects one node (or none): the set ends, or takes the node with Alt.
    void SelectOne(Selection selection);
    void FinishBox(ClientPoint p);
    // Ctrl + press on a node of the set: the set follows that node.
    bool StartSetDrag(std::pair<NodeRef, NodeRef> pick);
    void FollowMouseWithSet(ClientPoint p);
    void StepThroughNodesUnderPointer();
    // The ground point under p; when the mapping fails, the centre of the view.
    WorldPoint CreationPoint(ClientPoint p);

    const PathNetwork& net_;
    const Selection& sel_;
    EditOperations& ops_;
    Camera& camera_;
    InputHost& host_;
    NodeRef draggedNode_ = 0;  // the node of the set a drag holds, 0 for none
    Gesture gesture_;          // the left button's drag or box
    int viewWidth_ = 0;
    int viewHeight_ = 0;
};

}  // namespace vantrel
