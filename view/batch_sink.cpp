// The batch's record of the unselected objects' points and links.
#include "view/batch_sink.h"

namespace vantrel {

void BatchSink::Colour(float r, float g, float b) {
    colour_ = {r, g, b};
    coloured_ = true;
}

void BatchSink::Points(std::span<const SceneVertex> points) {
    for (const SceneVertex& p : points) {
        if (!coloured_) ++leading_;
        points_.push_back({p.x, p.y, name_, sequence_++, colour_[0], colour_[1], colour_[2]});
    }
}

void BatchSink::Lines(std::span<const SceneSegment> lines) {
    for (const SceneSegment& l : lines) links_.push_back({l.x1, l.y1, l.x2, l.y2, sequence_++, colour_[0], colour_[1], colour_[2]});
}

}  // namespace vantrel
