// What the view's tools share: the input state built once per message, the
// window the tools ask for picks, ground points and the pointer's capture,
// the options they read, and the one interface each tool implements. The
// dispatcher hands every message down its chain of tools in a fixed order.
// Window-free, so every tool is tested from tables of messages.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "edit/display_switches.h"
#include "edit/edit_operations.h"
#include "model/path_network.h"
#include "view/camera.h"
#include "view/map_marks.h"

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

// What the tools need from the window that owns them. Changes of the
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
    // The free end node that the node following the pointer at p, over
    // `ground`, would snap onto (the search of map_marks at the window's
    // scale); node 0 for none.
    virtual SnapTarget FindSnap(ClientPoint p, WorldPoint ground) = 0;
    virtual bool HasCapture() const = 0;
    virtual void TakeCapture() = 0;
    virtual void ReleaseCapture() = 0;
    // A short note for the user, such as why a gesture did nothing.
    virtual void Note(const std::string& text) { static_cast<void>(text); }
    // A note shown beside the pointer too: the status bar may have room for only part of it.
    virtual void NoteBesidePointer(const std::string& text) { Note(text); }
    // What the tools add to the frame changed (a snap target came or went).
    virtual void OverlayChanged() {}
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

// The switches of the tools, as the View menu sets them: one struct, which
// the window hands over whole.
struct ToolOptions {
    // Shift + left drag draws a box that selects the nodes inside it (the
    // set becomes them; with Alt at the release they are added, with Ctrl
    // removed), instead of panning.
    bool boxSelects = true;
    // A left press on any node selects it, without centring.
    bool clickSelects = false;
    // A dragged or placed node snaps onto a near end node of another object
    // while Alt is not held.
    bool snapToEnds = true;
    // Each wheel notch changes the distance by kPointerZoomFactor and keeps
    // the ground point under the pointer where it is.
    bool zoomTowardPointer = false;
};

// The left button, shared by the tools its press may start (a pan, a drag
// of the selected node or of the set): whether it is down and the point the
// last pan step started from.
struct LeftButton {
    bool down = false;
    ClientPoint last;
};

// What every tool reads and changes through: the network and selection are
// read here and changed only through `ops`.
struct ToolContext {
    const PathNetwork& net;
    const Selection& sel;
    EditOperations& ops;
    Camera& camera;
    InputHost& host;
    const ToolOptions& options;
    LeftButton& left;
};

// One message's input: the point and the keys held, and the pick and the
// ground under the point, each made only when a tool asks and then kept.
class InputState {
public:
    InputState(InputHost& host, ClientPoint p) : point(p), keys(host.Modifiers()), host_(host) {}

    const ClientPoint point;
    const ModifierKeys keys;
    // A tool that moved something with this move: the tools after it do not pan.
    bool moveTaken = false;

    std::pair<NodeRef, NodeRef> Pick() {
        if (!picked_) pick_ = host_.PickNodes(point);
        picked_ = true;
        return pick_;
    }
    // False when the projection cannot be inverted.
    bool Ground(WorldPoint& out) {
        if (!grounded_) groundValid_ = host_.ScreenToWorld(point, ground_);
        grounded_ = true;
        if (groundValid_) out = ground_;
        return groundValid_;
    }

private:
    InputHost& host_;
    bool picked_ = false;
    std::pair<NodeRef, NodeRef> pick_{0, 0};
    bool grounded_ = false;
    bool groundValid_ = false;
    WorldPoint ground_;
};

// What the tools add to a frame, for the view to draw.
struct ToolOverlay {
    bool boxing = false;  // a selection box from boxStart to boxEnd
    ClientPoint boxStart, boxEnd;
    NodeRef snapTarget = 0;  // the end node a following node sits on by a snap
};

enum class MouseButton { Left, Right };

// Each handler returns true when the tool took the message: the tools after
// it in the chain do not see it. Moves go to every tool, and releases to
// every tool after one that takes none.
class Tool {
public:
    virtual ~Tool() = default;
    virtual bool Press(InputState& in, MouseButton button) {
        static_cast<void>(in), static_cast<void>(button);
        return false;
    }
    virtual void Move(InputState& in) { static_cast<void>(in); }
    virtual bool Release(InputState& in, MouseButton button) {
        static_cast<void>(in), static_cast<void>(button);
        return false;
    }
    virtual bool DoubleClick(InputState& in, MouseButton button) {
        static_cast<void>(in), static_cast<void>(button);
        return false;
    }
    virtual bool Key(InputState& in, int virtualKey) {
        static_cast<void>(in), static_cast<void>(virtualKey);
        return false;
    }
    // Ends the tool's gesture as if its button went up: a change outside it
    // ended the document's gesture.
    virtual void Cancel() {}
    virtual void AddToOverlay(ToolOverlay& overlay) const { static_cast<void>(overlay); }
};

}  // namespace vantrel
