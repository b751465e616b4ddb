// Turns the view's mouse and keyboard messages into camera moves, node
// selection and editing operations: each message becomes one input state
// and goes down a chain of tools (tool.h), each holding its own gesture.
// Window-free: the view translates its toolkit events into these calls and
// implements InputHost, so every row of the dispatch table is tested
// without a window.
#pragma once

#include "edit/edit_operations.h"
#include "model/path_network.h"
#include "view/box_tool.h"
#include "view/camera.h"
#include "view/camera_tool.h"
#include "view/connect_tool.h"
#include "view/node_drag_tool.h"
#include "view/pick_tool.h"
#include "view/place_tool.h"
#include "view/route_ends_tool.h"
#include "view/set_drag_tool.h"
#include "view/tool.h"

namespace vantrel {

// Message handlers in the order a toolkit delivers them. A double-click
// arrives as press, release, double-click, release: the view calls
// LButtonDblClk for the second press, not LButtonDown.
// The chain observes `ops`: a change made beside its messages (a command,
// an undo, the node editor) that ended the document's gesture cancels its
// tools, as if their buttons went up.
class InputDispatcher final : public DocumentObserver {
public:
    // The network and selection are read here and changed only through `ops`.
    InputDispatcher(const PathNetwork& net, const Selection& selection, EditOperations& ops, Camera& camera,
                    InputHost& host);
    ~InputDispatcher() override;
    InputDispatcher(const InputDispatcher&) = delete;
    InputDispatcher& operator=(const InputDispatcher&) = delete;

    void DocumentChanged(const PathDocument& document, const DocumentChange& change) override;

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
    void SetViewSize(int width, int height) { camera_.SetViewSize(width, height); }
    // Pans so that node n of object g lies in the middle of the view.
    int CenterOnNode(int g, int n) { return camera_.CenterOnNode(g, n); }
    // Node n of object g (-1: the object alone) chosen from outside the
    // view: the tools' gestures end, the set ends, and the view centres on it.
    void GoTo(int g, int n);
    // Find Route on: the other tools' gestures end first.
    void StartRoute();

    // The switches the tools read, set whole by the window.
    const ToolOptions& Options() const { return options_; }
    void SetOptions(const ToolOptions& options) { options_ = options; }
    // What the tools add to the frame.
    ToolOverlay Overlay() const;

    // The state of the chain, for tests to start from and to look at.
    LeftButton& Left() { return left_; }
    CameraTool& CameraGestures() { return camera_; }
    const BoxTool& Box() const { return box_; }
    // Find Route's state: the window starts and ends it.
    RouteTool& Route() { return route_.Route(); }
    const RouteTool& Route() const { return route_.Route(); }
    ClientPoint lastMousePoint;  // where keys create and Tab looks

private:
    // Ends a drag, a zoom by the right button and the placing of a node as
    // if their buttons went up, and drops the snap target.
    void CancelGestures();
    // Marks a message of the chain's own as being handled: a gesture its
    // tools' own changes end goes on (their moves open one again).
    class Handling;

    ToolOptions options_;
    LeftButton left_;
    ToolContext context_;
    // The chain, in the order a press goes down it.
    RouteEndsTool route_;
    PlaceTool place_;
    ConnectTool connect_;
    NodeDragTool nodeDrag_;
    SetDragTool setDrag_;
    CameraTool camera_;
    PickTool pick_;
    BoxTool box_;
    InputHost& host_;
    EditOperations& ops_;
    int handling_ = 0;
};

}  // namespace vantrel
