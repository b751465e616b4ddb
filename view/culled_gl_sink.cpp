#include "view/culled_gl_sink.h"

namespace vantrel {

void CulledGLSink::Points(std::span<const SceneVertex> points) {
    if (!view_) return gl_.Points(points);
    PointsInView(points, *view_, points_);
    if (!points_.empty()) gl_.Points(points_);
}

void CulledGLSink::Lines(std::span<const SceneSegment> lines) {
    if (!view_) return gl_.Lines(lines);
    LinesInView(lines, *view_, lines_);
    if (!lines_.empty()) gl_.Lines(lines_);
}

}  // namespace vantrel
