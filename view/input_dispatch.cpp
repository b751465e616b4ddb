/*
 * Offers each left-button or key message to a fixed list of tools and stops at the first that
 * returns true, so the order of a list decides which tool wins. Moves differ: they reach every
 * tool in their list, and right-button and wheel messages go straight to one tool. The tools are
 * built on one shared context. While a message runs, handling_ is above zero, which keeps
 * DocumentChanged from cancelling a gesture that the tools' own edits ended.
 */
#include "view/input_dispatch.h"

#include <initializer_list>

namespace vantrel {

// Members are built in the order the class declares them: nodeDrag_ must come before setDrag_, and
// camera_ before pick_, which take them as arguments.
InputDispatcher::InputDispatcher(const PathNetwork& net, const Selection& selection, EditOperations& ops,
                                 Camera& camera, InputHost& host)
    : context_{net, selection, ops, camera, host, options_, left_},
      route_(context_),
      place_(context_),
      connect_(context_),
      nodeDrag_(context_),
      setDrag_(context_, nodeDrag_),
      camera_(context_),
      pick_(context_, camera_),
      box_(context_),
      host_(host),
      ops_(ops) {
    ops_.AddObserver(this);
}

// The operations must outlive the dispatcher, as they are still called here.
InputDispatcher::~InputDispatcher() { ops_.RemoveObserver(this); }

// A count, not a flag: a message arriving inside another goes from 1 to 2 and back to 1, so the
// outer one still counts as running. The destructor covers the handlers' early returns.
class InputDispatcher::Handling {
public:
    explicit Handling(int& depth) : depth_(depth) { ++depth_; }
    ~Handling() { --depth_; }
    Handling(const Handling&) = delete;
    Handling& operator=(const Handling&) = delete;

private:
    int& depth_;
};

// GoTo and StartRoute do not raise handling_, so changes made through them count as coming from
// outside.
void InputDispatcher::DocumentChanged(const PathDocument&, const DocumentChange& change) {
    if (change.gestureEnded && handling_ == 0) CancelGestures();
}

void InputDispatcher::GoTo(int g, int n) {
    // Placing would carry the node chosen off under the pointer.
    CancelGestures();
    context_.ops.SetSelection({g, n});
    // One object or node chosen ends the set, as a double-click does.
    if (!context_.ops.SelectedNodes().Empty()) context_.ops.SetSelectedNodes({});
    // With no node given (-1), the object's node 0 is centred.
    camera_.CenterOnNode(g, n == -1 ? 0 : n);
}

void InputDispatcher::StartRoute() {
    CancelGestures();
    route_.Route().Start();
}

void InputDispatcher::KeyDown(int virtualKey) {
    const Handling handling(handling_);
    // A new node starts where the pointer is, not on the last target.
    if (virtualKey == kKey1 || virtualKey == kKey2 || virtualKey == kKey3 || virtualKey == kKeyA)
        nodeDrag_.DropSnap();
    // A key message carries no position, so the last pointer position stands in.
    InputState in(host_, lastMousePoint);
    for (Tool* tool : std::initializer_list<Tool*>{&box_, &place_, &connect_, &pick_}) {
        if (tool->Key(in, virtualKey)) return;
    }
}

void InputDispatcher::LButtonDown(ClientPoint p) {
    const Handling handling(handling_);
    nodeDrag_.DropSnap();  // a press starts afresh; a Ctrl press snaps again
    InputState in(host_, p);
    for (Tool* tool : std::initializer_list<Tool*>{&route_, &place_, &connect_, &setDrag_, &pick_, &box_, &nodeDrag_}) {
        if (tool->Press(in, MouseButton::Left)) return;
    }
}

void InputDispatcher::LButtonUp(ClientPoint p) {
    const Handling handling(handling_);
    InputState in(host_, p);
    for (Tool* tool : std::initializer_list<Tool*>{&route_, &box_, &setDrag_, &nodeDrag_}) {
        // Leaves the loop, not the function: the snap must be tidied up whichever tool took the
        // release.
        if (tool->Release(in, MouseButton::Left)) break;
    }
    nodeDrag_.ForgetEndedSnap();
}

void InputDispatcher::LButtonDblClk(ClientPoint p) {
    const Handling handling(handling_);
    nodeDrag_.DropSnap();
    InputState in(host_, p);
    for (Tool* tool : std::initializer_list<Tool*>{&route_, &connect_, &place_, &pick_}) {
        if (tool->DoubleClick(in, MouseButton::Left)) return;
    }
}

void InputDispatcher::MouseMove(ClientPoint p) {
    const Handling handling(handling_);
    // Stored before the capture test, so that a key pressed after plain hovering still acts at the
    // pointer.
    lastMousePoint = p;
    if (!host_.HasCapture()) return;
    InputState in(host_, p);
    for (Tool* tool : std::initializer_list<Tool*>{&box_, &setDrag_, &nodeDrag_, &camera_}) tool->Move(in);
}

void InputDispatcher::RButtonDown(ClientPoint p) {
    const Handling handling(handling_);
    nodeDrag_.DropSnap();
    InputState in(host_, p);
    camera_.Press(in, MouseButton::Right);
}

void InputDispatcher::RButtonUp(ClientPoint p) {
    const Handling handling(handling_);
    InputState in(host_, p);
    camera_.Release(in, MouseButton::Right);
    nodeDrag_.ForgetEndedSnap();
}

void InputDispatcher::RButtonDblClk(ClientPoint p) {
    const Handling handling(handling_);
    nodeDrag_.DropSnap();
    InputState in(host_, p);
    pick_.DoubleClick(in, MouseButton::Right);
}

bool InputDispatcher::MouseWheel(int delta) { return camera_.Wheel(delta); }

bool InputDispatcher::MouseWheel(int delta, ClientPoint p) { return camera_.Wheel(delta, p); }

void InputDispatcher::CancelGestures() {
    // The route, connect and pick tools are not cancelled here.
    for (Tool* tool : std::initializer_list<Tool*>{&box_, &setDrag_, &nodeDrag_, &camera_, &place_}) tool->Cancel();
    if (host_.HasCapture()) host_.ReleaseCapture();
    nodeDrag_.DropSnap();
}

ToolOverlay InputDispatcher::Overlay() const {
    ToolOverlay overlay;
    for (const Tool* tool : std::initializer_list<const Tool*>{&box_, &nodeDrag_}) tool->AddToOverlay(overlay);
    return overlay;
}

}  // namespace vantrel
