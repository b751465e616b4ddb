#include "view/batched_renderer.h"

#include "view/culled_gl_sink.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#ifndef GL_FRAMEBUFFER_BINDING
#define GL_FRAMEBUFFER_BINDING 0x8CA6
#endif

namespace vantrel {

namespace {

// Order keys map to window depths below the ground's (which lies close to
// 1 at every allowed zoom), 2^-20 apart: sixteen steps of a 24-bit depth
// buffer, far above the rounding of the transform.
constexpr double kKeyTopDepth = 0.45;
constexpr double kKeyStep = 1.0 / (1 << 20);
constexpr int kMaxKeys = 280000;
constexpr int kMinDepthBits = 24;

// The world point at z that the projection maps to the middle of the view.
bool CentreAt(const std::array<float, 16>& m, double z, double& x, double& y) {
    // x_clip = 0 and y_clip = 0, solved for world x and y.
    const double a11 = m[0], a12 = m[4], a21 = m[1], a22 = m[5];
    const double b1 = -(m[8] * z + m[12]), b2 = -(m[9] * z + m[13]);
    const double det = a11 * a22 - a12 * a21;
    if (!(std::abs(det) > 0) || !std::isfinite(det)) return false;
    x = (b1 * a22 - a12 * b2) / det;
    y = (a11 * b2 - b1 * a21) / det;
    return std::isfinite(x) && std::isfinite(y);
}

// The smallest depth of the pixels around the middle of the viewport.
std::uint32_t CentreDepth() {
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    GLuint depth[4] = {~0u, ~0u, ~0u, ~0u};
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(vp[0] + vp[2] / 2 - 1, vp[1] + vp[3] / 2 - 1, 2, 2, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, depth);
    return *std::min_element(depth, depth + 4);
}

// r, g, b, a of a colour whose channels are whole bytes, as the GL takes it.
std::uint8_t Byte(float c) { return static_cast<std::uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)); }

void PutColour(std::uint8_t* out, float r, float g, float b, int vertices) {
    for (int v = 0; v < vertices; ++v, out += 4) out[0] = Byte(r), out[1] = Byte(g), out[2] = Byte(b), out[3] = 255;
}

// One call of coloured primitives from x, y positions and byte colours, in
// the order of `indices` when there are any.
void DrawColoured(GLenum mode, const std::vector<float>& positions, const std::vector<std::uint8_t>& colours,
                  const std::vector<std::uint32_t>& indices = {}) {
    if (positions.empty()) return;
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, positions.data());
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, colours.data());
    // Every corner of a primitive has its colour: nothing to interpolate.
    glShadeModel(GL_FLAT);
    if (indices.empty()) {
        glDrawArrays(mode, 0, static_cast<GLsizei>(positions.size() / 2));
    } else {
        glDrawElements(mode, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, indices.data());
    }
    glShadeModel(GL_SMOOTH);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

}  // namespace

void BatchedRenderer::ShareBatch(SceneBatch* batch) {
    batch_ = batch ? batch : &ownBatch_;
    arraysRevision_ = ~0ull;
}

void BatchedRenderer::Reset() {
    probed_ = false;
    arraysRevision_ = ~0ull;
    kept_.Reset();
    record_.reset();
}

void BatchedRenderer::UpdateArrays() {
    if (arraysRevision_ == batch_->Revision()) return;
    arraysRevision_ = batch_->Revision();
    const auto& points = batch_->Points();
    const auto& links = batch_->Links();
    points_.resize(points.size() * 3);
    pointKeys_.resize(points.size() * 3);
    colours_.resize(points.size() * 3);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const BatchPoint& p = points[i];
        float* v = &points_[i * 3];
        v[0] = p.x, v[1] = p.y, v[2] = 0.0f;
        float* k = &pointKeys_[i * 3];
        k[0] = p.x, k[1] = p.y, k[2] = static_cast<float>(p.order);
        float* c = &colours_[i * 3];
        c[0] = p.r, c[1] = p.g, c[2] = p.b;
    }
    links_.resize(links.size() * 6);
    linkKeys_.resize(links.size() * 6);
    const bool magenta = std::all_of(links.begin(), links.end(),
                                     [](const BatchLink& l) { return l.r == 1.0f && l.g == 0.0f && l.b == 1.0f; });
    linkColours_.resize(magenta ? 0 : links.size() * 8);
    for (std::size_t i = 0; i < links.size(); ++i) {
        const BatchLink& l = links[i];
        if (!magenta) PutColour(&linkColours_[i * 8], l.r, l.g, l.b, 2);
        const float key = static_cast<float>(l.order);
        const float v[6] = {l.x1, l.y1, kLinkZ, l.x2, l.y2, kLinkZ};
        const float k[6] = {l.x1, l.y1, key, l.x2, l.y2, key};
        std::copy(v, v + 6, &links_[i * 6]);
        std::copy(k, k + 6, &linkKeys_[i * 6]);
    }
    const std::size_t leading = static_cast<std::size_t>(batch_->LeadingPoints());
    pointGroups_ = GroupRuns(points.size() > leading ? points.size() - leading : 0,
                             [&](std::size_t i, float& x0, float& y0, float& x1, float& y1) {
                                 const BatchPoint& p = points[leading + i];
                                 SegmentBox(p.x, p.y, p.x, p.y, x0, y0, x1, y1);
                             });
    for (BoundsGroup& g : pointGroups_) g.first += static_cast<std::uint32_t>(leading);
    linkGroups_ = GroupRuns(links.size(), [&](std::size_t i, float& x0, float& y0, float& x1, float& y1) {
        const BatchLink& l = links[i];
        SegmentBox(l.x1, l.y1, l.x2, l.y2, x0, y0, x1, y1);
    });
    UpdateRoadArrays();
}

void BatchedRenderer::UpdateRoadArrays() {
    const BatchRoads& roads = batch_->Roads();
    roadQuads_.resize(roads.quads.size() * 8);
    roadQuadColours_.resize(roads.quads.size() * 16);
    for (std::size_t i = 0; i < roads.quads.size(); ++i) {
        const BatchQuad& q = roads.quads[i];
        for (int c = 0; c < 4; ++c) {
            roadQuads_[i * 8 + c * 2] = q.quad.corners[c].x;
            roadQuads_[i * 8 + c * 2 + 1] = q.quad.corners[c].y;
        }
        PutColour(&roadQuadColours_[i * 16], q.r, q.g, q.b, 4);
    }
    // Two triangles a band: the same pixels as the quad, in fewer steps of
    // the GL than its quads take.
    roadTriangles_.resize(roads.quads.size() * 6);
    for (std::size_t i = 0; i < roads.quads.size(); ++i) {
        const auto b = static_cast<std::uint32_t>(i * 4);
        const std::uint32_t corners[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
        std::copy(corners, corners + 6, &roadTriangles_[i * 6]);
    }
    roadLines_.resize(roads.lines.size() * 4);
    roadLineColours_.resize(roads.lines.size() * 8);
    roadLineEnds_.resize(roads.lines.size() * 2);
    for (std::size_t i = 0; i < roads.lines.size(); ++i) {
        const BatchLine& l = roads.lines[i];
        const float v[4] = {l.line.x1, l.line.y1, l.line.x2, l.line.y2};
        std::copy(v, v + 4, &roadLines_[i * 4]);
        PutColour(&roadLineColours_[i * 8], l.r, l.g, l.b, 2);
        roadLineEnds_[i * 2] = static_cast<std::uint32_t>(i * 2);
        roadLineEnds_[i * 2 + 1] = static_cast<std::uint32_t>(i * 2 + 1);
    }
    quadGroups_ = GroupsOf(roadQuads_, 8);
    lineGroups_ = GroupsOf(roadLines_, 4);
}

// Runs of primitives in drawing order that lie close together (an object's
// roads do), each with the rectangle around it.
std::vector<BoundsGroup> BatchedRenderer::GroupsOf(const std::vector<float>& xy, int floatsEach) {
    return GroupRuns(xy.size() / floatsEach, [&](std::size_t i, float& x0, float& y0, float& x1, float& y1) {
        const float* v = &xy[i * floatsEach];
        x0 = x1 = v[0], y0 = y1 = v[1];
        for (int k = 0; k < floatsEach; k += 2) {
            // A corner that is not finite: the whole box NaN, never left out.
            if (!std::isfinite(v[k]) || !std::isfinite(v[k + 1])) {
                x0 = y0 = x1 = y1 = std::numeric_limits<float>::quiet_NaN();
                return;
            }
            x0 = std::min(x0, v[k]), x1 = std::max(x1, v[k]);
            y0 = std::min(y0, v[k + 1]), y1 = std::max(y1, v[k + 1]);
        }
    });
}

// The indices of the groups that may reach into the view: all of them when
// nothing is left out.
const std::vector<std::uint32_t>& BatchedRenderer::VisibleIndices(const std::vector<BoundsGroup>& groups,
                                                                  const std::vector<std::uint32_t>& all,
                                                                  int indicesEach,
                                                                  std::vector<std::uint32_t>& visible) {
    if (!view_) return all;
    groupsLeftOut_ += static_cast<int>(groups.size()) - VisibleRuns(groups, *view_, runs_);
    visible.clear();
    for (const auto& [first, count] : runs_) {
        visible.insert(visible.end(), all.begin() + first * indicesEach, all.begin() + (first + count) * indicesEach);
    }
    return visible;
}

// With the vertex (and colour) arrays enabled and pointed at the data.
void BatchedRenderer::DrawInView(unsigned mode, const std::vector<BoundsGroup>& groups, int vertices,
                                 std::uint32_t first, std::uint32_t count) {
    const auto all = [&] {
        glDrawArrays(mode, static_cast<GLint>(first * vertices), static_cast<GLsizei>(count * vertices));
    };
    if (!view_) return all();
    groupsLeftOut_ += static_cast<int>(groups.size()) - VisibleRuns(groups, *view_, runs_);
    if (runs_.size() == 1 && runs_[0][0] == first && runs_[0][1] == count) return all();
    if (runs_.empty()) return;
    RunIndices(runs_, vertices, indices_);
    glDrawElements(mode, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_INT, indices_.data());
}

void BatchedRenderer::DrawRoads(SceneSink& sink) {
    const BatchRoads& roads = batch_->Roads();
    if (!roads.walked) return;
    sink.Underlay(true);
    // What lies wholly outside the view draws no pixel: it is left out.
    const auto& triangles = VisibleIndices(quadGroups_, roadTriangles_, 6, visibleTriangles_);
    if (!triangles.empty()) DrawColoured(GL_TRIANGLES, roadQuads_, roadQuadColours_, triangles);
    glLineWidth(roads.endLineWidth);
    const auto& ends = VisibleIndices(lineGroups_, roadLineEnds_, 2, visibleLineEnds_);
    if (!ends.empty()) DrawColoured(GL_LINES, roadLines_, roadLineColours_, ends);
    glColor3f(roads.endColour[0], roads.endColour[1], roads.endColour[2]);
    sink.Underlay(false);
}

const BatchedRenderer::DepthProbe& BatchedRenderer::Probe(const std::array<float, 16>& m) {
    // Only the depth and w rows of the projection decide the depths.
    const std::array<float, 8> key = {m[2], m[6], m[10], m[14], m[3], m[7], m[11], m[15]};
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    if (probed_ && framebuffer == probeFramebuffer_ && std::memcmp(key.data(), probeKey_.data(), sizeof key) == 0) {
        return probe_;
    }
    probed_ = true;
    probeKey_ = key;
    probeFramebuffer_ = framebuffer;
    probe_ = DepthProbe{};
    glGetIntegerv(GL_DEPTH_BITS, &probe_.depthBits);

    double px, py, lx, ly;
    if (!CentreAt(m, 0.0, px, py) || !CentreAt(m, kLinkZ, lx, ly)) return probe_;
    const GLboolean depthTest = glIsEnabled(GL_DEPTH_TEST);
    GLint depthFunc = GL_LESS;
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDisable(GL_POINT_SMOOTH);  // the frame turns it off next anyway
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);

    glClear(GL_DEPTH_BUFFER_BIT);
    glPointSize(3.0f);
    glBegin(GL_POINTS);
    glVertex3f(static_cast<float>(px), static_cast<float>(py), 0.0f);
    glEnd();
    probe_.pointDepth = CentreDepth();
    probe_.pointsShown = probe_.pointDepth != ~0u;

    // A horizontal line across the whole view through its middle.
    const double reach = 4.0 * std::abs(m[15]) / std::max(std::abs(static_cast<double>(m[0])), 1e-9) + 10.0;
    glClear(GL_DEPTH_BUFFER_BIT);
    glLineWidth(1.0f);
    glBegin(GL_LINES);
    glVertex3f(static_cast<float>(lx - reach), static_cast<float>(ly), kLinkZ);
    glVertex3f(static_cast<float>(lx + reach), static_cast<float>(ly), kLinkZ);
    glEnd();
    probe_.linkDepth = CentreDepth();
    probe_.linksShown = probe_.linkDepth != ~0u;

    glDepthFunc(depthFunc);
    if (!depthTest) glDisable(GL_DEPTH_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    return probe_;
}

void BatchedRenderer::DrawLeadingPoints() {
    const auto& points = batch_->Points();
    glColor3f(kStartColour[0], kStartColour[1], kStartColour[2]);
    glPointSize(kUnselectedPointSize);
    for (int i = 0; i < batch_->LeadingPoints(); ++i) {
        if (view_ && !view_->Holds(points[i].x, points[i].y)) continue;
        glBegin(GL_POINTS);
        glVertex3f(points[i].x, points[i].y, 0.0f);
        glEnd();
    }
}

// All points after the leading ones.
void BatchedRenderer::DrawPoints(const std::vector<float>& positions) {
    const int first = batch_->LeadingPoints();
    const int count = static_cast<int>(positions.size() / 3) - first;
    if (count <= 0) return;
    glPointSize(kUnselectedPointSize);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, positions.data());
    glColorPointer(3, GL_FLOAT, 0, colours_.data());
    DrawInView(GL_POINTS, pointGroups_, 1, first, count);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

void BatchedRenderer::DrawLinks(const std::vector<float>& positions) {
    if (positions.empty()) return;
    glLineWidth(kUnselectedLinkWidth);
    glColor3f(1.0f, 0.0f, 1.0f);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, positions.data());
    if (!linkColours_.empty()) {
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(4, GL_UNSIGNED_BYTE, 0, linkColours_.data());
        // Both ends of a link have one colour: nothing to interpolate.
        glShadeModel(GL_FLAT);
    }
    DrawInView(GL_LINES, linkGroups_, 2, 0, static_cast<std::uint32_t>(positions.size() / 6));
    if (!linkColours_.empty()) {
        glShadeModel(GL_SMOOTH);
        glDisableClientState(GL_COLOR_ARRAY);
    }
    glDisableClientState(GL_VERTEX_ARRAY);
}

bool BatchedRenderer::CanOrderByDepth(const std::array<float, 16>& m, const DepthProbe& probe) const {
    // The key replaces z only where z reaches nothing but the depth: x and y
    // must not depend on z, and w only by the exact -z of the perspective.
    if (m[8] != 0.0f || m[9] != 0.0f || m[2] != 0.0f || m[6] != 0.0f || m[3] != 0.0f || m[7] != 0.0f ||
        m[11] != -1.0f) {
        return false;
    }
    return probe.depthBits >= kMinDepthBits && batch_->SequenceLength() <= kMaxKeys;
}

void BatchedRenderer::DrawOrderedByDepth(const std::array<float, 16>& m) {
    // Window depth of key k: top - (k + 1) step, whatever the w of the row.
    auto keyed = [&](float w) {
        std::array<float, 16> k = m;
        k[10] = static_cast<float>(-2.0 * kKeyStep * w);
        k[14] = static_cast<float>((2.0 * kKeyTopDepth - 1.0 - 2.0 * kKeyStep) * w);
        k[11] = 0.0f;
        k[15] = w;
        return k;
    };
    const float pointW = m[15];                  // -1 * 0 + m[15]
    const float linkW = m[15] + -1.0f * kLinkZ;  // one rounding, as in the shader

    // The leading points come first in the order, under the frame's own
    // depth state: every key lies in front of them.
    DrawLeadingPoints();
    const GLboolean depthTest = glIsEnabled(GL_DEPTH_TEST);
    GLint depthFunc = GL_LESS;
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(keyed(pointW).data());
    DrawPoints(pointKeys_);
    glLoadMatrixf(keyed(linkW).data());
    DrawLinks(linkKeys_);
    if (depthTest) FlattenKeys(m);
    glLoadMatrixf(m.data());
    glMatrixMode(GL_MODELVIEW);
    glDepthFunc(depthFunc);
    if (!depthTest) glDisable(GL_DEPTH_TEST);
}

// What is drawn next tests against the depths the immediate frame leaves:
// there every point and link holds the depth of z 0 (links are keyed only
// where theirs rounds to it), and the route and the rings are drawn over
// those. So every keyed pixel, nearer than z 0, is put back to it by a
// depth-only square at z 0 over the whole viewport, whose depth is that of
// any vertex at z 0: x and y reach neither z nor w in this projection.
void BatchedRenderer::FlattenKeys(const std::array<float, 16>& m) {
    std::array<float, 16> square = m;
    square[0] = square[5] = m[15];  // x and y map to themselves in the view
    square[4] = square[12] = square[1] = square[13] = 0.0f;
    glLoadMatrixf(square.data());
    const GLboolean texture = glIsEnabled(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_2D);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthFunc(GL_GREATER);
    glBegin(GL_QUADS);
    glVertex3f(-2.0f, -2.0f, 0.0f);
    glVertex3f(2.0f, -2.0f, 0.0f);
    glVertex3f(2.0f, 2.0f, 0.0f);
    glVertex3f(-2.0f, 2.0f, 0.0f);
    glEnd();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (texture) glEnable(GL_TEXTURE_2D);
}

BatchedRenderer::Path BatchedRenderer::Plan(const SceneInputs& scene) {
    if (!scene.network) return Path::Nothing;
    batch_->Update(scene);
    UpdateArrays();
    if (batch_->Points().empty()) return Path::Nothing;
    if (links_.empty()) return Path::Arrays;
    glGetFloatv(GL_PROJECTION_MATRIX, projection_.data());
    const DepthProbe& probe = Probe(projection_);
    // Links cover points whatever the order only when their depth is nearer
    // after rounding; otherwise the order decides, as without a depth test,
    // unless one of the two lies beyond the far plane.
    if (!probe.pointsShown || !probe.linksShown) return Path::Arrays;
    if (glIsEnabled(GL_DEPTH_TEST)) {
        // The depths of z 0 and 0.1 differ by far less than a float's step
        // at most zooms: rounding may put either in front.
        if (probe.linkDepth < probe.pointDepth) return Path::Arrays;
        if (probe.linkDepth > probe.pointDepth) return Path::ArraysLinksFirst;
    }
    return CanOrderByDepth(projection_, probe) ? Path::OrderedByDepth : Path::Immediate;
}

void BatchedRenderer::DrawUnselected() {
    switch (lastPath_) {
        case Path::Arrays: {
            const bool points = probe_.pointsShown || links_.empty();
            if (points) DrawLeadingPoints();
            if (points) DrawPoints(points_);
            if (!links_.empty() && probe_.linksShown) DrawLinks(links_);
            break;
        }
        case Path::ArraysLinksFirst:
            DrawLinks(links_);
            DrawLeadingPoints();
            DrawPoints(points_);
            break;
        case Path::OrderedByDepth: DrawOrderedByDepth(projection_); break;
        default: return;
    }
    const auto& c = batch_->EndColour();
    glColor3f(c[0], c[1], c[2]);
}

// Clears and draws the whole frame, sending only what meets view_.
void BatchedRenderer::DrawFrame(const SceneInputs& scene) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    CulledGLSink sink(view_);
    WalkScene(scene, sink, ScenePart::Ground);
    if (scene.network) DrawRoads(sink);
    WalkScene(scene, sink, ScenePart::SelectedRoad | ScenePart::Start);
    if (!scene.network) return;

    DrawUnselected();
    WalkScene(scene, sink, ScenePart::Tail, view_ ? &*view_ : nullptr);
    differences_.Draw(scene, view_ ? &*view_ : nullptr);
    groupsLeftOut_ += differences_.LastGroupsLeftOut();
    WalkScene(scene, sink, ScenePart::Marks, view_ ? &*view_ : nullptr);
}

}  // namespace vantrel
