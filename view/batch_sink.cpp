// The batch's record of the unselected objects' points and links.
#include "view/batch_sink.h"

namespace vantrel {

void BatchSink::Colour(float r, float g, float b) {
    colour_ = {r, g, b};
    coloured_ = true;
}

void BatchSink::Points(std::span<const SceneVertex> points) {
    for (const SceneVertex& p : points) {
        // Nothing resets coloured_, so the counted points come first among those added: two
        // points, a colour, then three points leave leading_ at 2.
        if (!coloured_) ++leading_;
        points_.push_back({p.x, p.y, name_, sequence_++, colour_[0], colour_[1], colour_[2]});
    }
}

void BatchSink::Lines(std::span<const SceneSegment> lines) {
    // Links share the points' counter, so a point, a link and a point get orders 0, 1, 2.
    for (const SceneSegment& l : lines) links_.push_back({l.x1, l.y1, l.x2, l.y2, sequence_++, colour_[0], colour_[1], colour_[2]});
}

void RoadBatchSink::Quads(std::span<const SceneQuad> quads) {
    // endColour doubles as the running colour while the walk lasts.
    const auto& c = roads_.endColour;
    for (const SceneQuad& q : quads) roads_.quads.push_back({q, c[0], c[1], c[2]});
}

void RoadBatchSink::Lines(std::span<const SceneSegment> lines) {
    const auto& c = roads_.endColour;
    // Kept apart from the bands, with no order between the two lists.
    for (const SceneSegment& l : lines) roads_.lines.push_back({l, c[0], c[1], c[2]});
}

}  // namespace vantrel
