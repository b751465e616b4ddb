/*
 * Filters points and lines against the view, when there is one, into buffers reused from call to
 * call, and skips the draw when nothing is left. Lines then go out as one indexed GL_LINES call
 * from client memory.
 */
#include "view/culled_gl_sink.h"

#include <GL/gl.h>

#include <cstring>

namespace vantrel {

void CulledGLSink::Points(std::span<const SceneVertex> points) {
    if (!view_) return gl_.Points(points);
    PointsInView(points, *view_, points_);
    if (!points_.empty()) gl_.Points(points_);
}

void CulledGLSink::Lines(std::span<const SceneSegment> lines) {
    if (!view_) return DrawShared(lines);
    LinesInView(lines, *view_, lines_);
    if (!lines_.empty()) DrawShared(lines_);
}

void CulledGLSink::DrawShared(std::span<const SceneSegment> lines) {
    ends_.clear();
    endIndices_.clear();
    auto put = [&](float x, float y, float z) {
        ends_.insert(ends_.end(), {x, y, z});
        return static_cast<std::uint32_t>(ends_.size() / 3 - 1);
    };
    const SceneSegment* last = nullptr;
    for (const SceneSegment& l : lines) {
        // Bits, not values, are compared, so 0 and -0 stay separate vertices and a NaN can match
        // itself. Segments A-B and B-C send three vertices with indices 0, 1, 1, 2.
        const bool joined = last && std::memcmp(&last->x2, &l.x1, sizeof(float)) == 0 &&
                            std::memcmp(&last->y2, &l.y1, sizeof(float)) == 0 &&
                            std::memcmp(&last->z, &l.z, sizeof(float)) == 0;
        endIndices_.push_back(joined ? endIndices_.back() : put(l.x1, l.y1, l.z));
        endIndices_.push_back(put(l.x2, l.y2, l.z));
        last = &l;
    }
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, ends_.data());
    glDrawElements(GL_LINES, static_cast<GLsizei>(endIndices_.size()), GL_UNSIGNED_INT, endIndices_.data());
    glDisableClientState(GL_VERTEX_ARRAY);
}

}  // namespace vantrel
