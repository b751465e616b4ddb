// The end node a node following the pointer snaps onto: found afresh at each
// move, shown while the node follows, and the paired end the pointer came
// over told once, not at every move.
#pragma once

#include "view/tool.h"

namespace vantrel {

class EndSnap {
public:
    explicit EndSnap(ToolContext context) : c_(context) {}

    // Where the following node goes with the pointer over `ground`: there,
    // or onto the end it snaps to.
    WorldPoint Follow(InputState& in, WorldPoint ground);
    // A press starts afresh, and a gesture's end forgets the target.
    void Drop();
    NodeRef Target() const { return target_; }

private:
    ToolContext c_;
    NodeRef target_ = 0;
    NodeRef refused_ = 0;  // the paired end under the pointer, told once
};

}  // namespace vantrel
