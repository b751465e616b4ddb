/*
 * Keeps the snap target and the last paired end between moves, and calls OverlayChanged only when
 * the target differs from before.
 */
#include "view/end_snap.h"

namespace vantrel {

WorldPoint EndSnap::Follow(InputState& in, WorldPoint ground) {
    const NodeRef before = target_;
    target_ = 0;
    if (c_.options.snapToEnds && !in.keys.alt) {
        const SnapTarget target = c_.host.FindSnap(in.point, ground);
        if (target.node != 0) {
            target_ = target.node;
            ground.x = target.x;
            ground.y = target.y;
        }
        if (target.paired != 0 && target.paired != refused_) c_.host.NoteBesidePointer(PairedEndNote(c_.net, target));
        // Stored even when 0, so that leaving a paired end and coming back to it gives the note
        // again.
        refused_ = target.paired;
    } else {
        refused_ = 0;
    }
    if (target_ != before) c_.host.OverlayChanged();
    return ground;
}

void EndSnap::Drop() {
    refused_ = 0;
    if (target_ == 0) return;
    target_ = 0;
    c_.host.OverlayChanged();
}

}  // namespace vantrel
