/*
 * Toggles collecting from the keyboard and feeds picked nodes to the connection while it runs; the
 * state is read through the operations object, not held in the tool.
 */
#include "view/connect_tool.h"

namespace vantrel {

bool ConnectTool::Key(InputState&, int virtualKey) {
    if (virtualKey != kKeyC) return false;
    const ConnectState& connect = c_.ops.Connection();
    // Judged before the toggle, which may change mode and count: 2 nodes bring the note, 3 do not.
    const bool cancels = connect.connectMode == 1 && connect.connectCount < 3;
    c_.ops.ToggleConnection();
    if (cancels) c_.host.Note(kConnectionTooSmall);
    return true;
}

bool ConnectTool::Press(InputState& in, MouseButton button) {
    if (button != MouseButton::Left) return false;
    const ConnectState& connect = c_.ops.Connection();
    if (connect.connectMode != 1) return false;
    const NodeRef picked = in.Pick().first;
    // A pick of 0 is no node, and picks beyond the limit are ignored.
    if (picked != 0 && connect.connectCount < ConnectState::kMaxNodes) c_.ops.CollectConnectionNode(picked);
    return false;  // the press goes on
}

bool ConnectTool::DoubleClick(InputState&, MouseButton button) {
    // While collecting, a double-click selects nothing: its press collected.
    return button == MouseButton::Left && c_.ops.Connection().connectMode == 1;
}

}  // namespace vantrel
