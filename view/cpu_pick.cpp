#include "view/cpu_pick.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "view/nearest_hit.h"
#include "view/pick_buffer.h"
#include "view/scene_walk.h"

// The matrices must come out as the GL computes them: no fused multiply-adds
// where the GL has none (GCC contracts none in ISO mode).
#ifdef __clang__
#pragma STDC FP_CONTRACT OFF
#endif

namespace vantrel {

namespace {

// Coordinates beyond this stay out of the grid and are tested at every click.
constexpr float kGridLimit = 1.0e5f;
constexpr int kMaxGridCells = 512;

// --- The matrix stack's arithmetic, in single precision --------------------

Matrix4f Identity() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

void Translate(Matrix4f& m, float x, float y, float z) {
    m[12] = m[0] * x + m[4] * y + m[8] * z + m[12];
    m[13] = m[1] * x + m[5] * y + m[9] * z + m[13];
    m[14] = m[2] * x + m[6] * y + m[10] * z + m[14];
    m[15] = m[3] * x + m[7] * y + m[11] * z + m[15];
}

void Scale(Matrix4f& m, float x, float y, float z) {
    for (int r = 0; r < 4; ++r) {
        m[r] *= x;
        m[4 + r] *= y;
        m[8 + r] *= z;
    }
}

// m = m * b, row by row.
void MultiplyBy(Matrix4f& m, const Matrix4f& b) {
    for (int i = 0; i < 4; ++i) {
        const float a0 = m[i], a1 = m[4 + i], a2 = m[8 + i], a3 = m[12 + i];
        for (int j = 0; j < 4; ++j) {
            m[4 * j + i] = a0 * b[4 * j] + a1 * b[4 * j + 1] + a2 * b[4 * j + 2] + a3 * b[4 * j + 3];
        }
    }
}

void PickRegion(Matrix4f& m, double x, double y, const PickViewport& vp) {
    Translate(m, static_cast<float>((vp.width - 2 * (x - vp.x)) / kPickRegion),
              static_cast<float>((vp.height - 2 * (y - vp.y)) / kPickRegion), 0.0f);
    Scale(m, static_cast<float>(vp.width / kPickRegion), static_cast<float>(vp.height / kPickRegion), 1.0f);
}

void Perspective(Matrix4f& m, double aspect, double zNear, double zFar) {
    const double radians = kFieldOfView / 2 * 3.14159265358979323846 / 180;
    const double deltaZ = zFar - zNear;
    const double sine = std::sin(radians);
    if (deltaZ == 0 || sine == 0 || aspect == 0) return;
    const double cotangent = std::cos(radians) / sine;
    Matrix4f p{};
    p[0] = static_cast<float>(cotangent / aspect);
    p[5] = static_cast<float>(cotangent);
    p[10] = static_cast<float>(-(zFar + zNear) / deltaZ);
    p[11] = -1.0f;
    p[14] = static_cast<float>(-2 * zNear * zFar / deltaZ);
    MultiplyBy(m, p);
}

// --- The vertex stage: clip coordinates as the shader computes them --------

struct Clip {
    float x, y, z, w;
};

// A multiply followed by fused multiply-adds, one per further input.
float Row(const Matrix4f& m, int r, float x, float y, float z) {
    float t = x * m[r];
    t = std::fma(y, m[4 + r], t);
    t = std::fma(z, m[8 + r], t);
    return std::fma(1.0f, m[12 + r], t);
}

Clip Transform(const Matrix4f& m, float x, float y, float z) {
    return {Row(m, 0, x, y, z), Row(m, 1, x, y, z), Row(m, 2, x, y, z), Row(m, 3, x, y, z)};
}

// Bits of the six frustum planes a vertex lies outside of; comparisons with
// a NaN are false, so such a vertex counts as inside, as in the GL.
unsigned OutsideMask(const Clip& c) {
    unsigned mask = 0;
    if (c.x > c.w) mask |= 1u;
    if (0.0f > c.x + c.w) mask |= 2u;
    if (c.y > c.w) mask |= 4u;
    if (0.0f > c.y + c.w) mask |= 8u;
    if (0.0f > c.z + c.w) mask |= 16u;
    if (c.z > c.w) mask |= 32u;
    return mask;
}

float PlaneDistance(const Clip& c, int plane) {
    switch (plane) {
        case 0: return -c.x + c.w;
        case 1: return c.x + c.w;
        case 2: return -c.y + c.w;
        case 3: return c.y + c.w;
        case 4: return c.z + c.w;
        default: return -c.z + c.w;
    }
}

// A segment survives clipping when the parameters cut off at both ends
// leave something between them.
bool LineSurvives(const Clip& a, const Clip& b) {
    const unsigned ma = OutsideMask(a), mb = OutsideMask(b);
    if ((ma | mb) == 0) return true;
    if ((ma & mb) != 0) return false;
    float t0 = 0.0f, t1 = 0.0f;
    for (int plane = 0; plane < 6; ++plane) {
        if (!((ma | mb) & (1u << plane))) continue;
        const float d0 = PlaneDistance(a, plane), d1 = PlaneDistance(b, plane);
        if (!std::isfinite(d0) || !std::isfinite(d1)) return false;
        if (d1 < 0.0f) t1 = std::max(t1, d1 / (d1 - d0));
        if (d0 < 0.0f) t0 = std::max(t0, d0 / (d0 - d1));
        if (t0 + t1 >= 1.0f) return false;
    }
    return true;
}

// A convex polygon survives when at least three corners are left after
// clipping it against every plane in turn.
bool PolygonSurvives(std::vector<Clip> poly) {
    std::vector<Clip> next;
    for (int plane = 0; plane < 6 && poly.size() >= 3; ++plane) {
        next.clear();
        for (std::size_t i = 0; i < poly.size(); ++i) {
            const Clip& p = poly[i];
            const Clip& q = poly[(i + 1) % poly.size()];
            const float dp = PlaneDistance(p, plane), dq = PlaneDistance(q, plane);
            if (dp >= 0.0f) next.push_back(p);
            if ((dp < 0.0f) != (dq < 0.0f) && dp != dq) {
                const float t = dp / (dp - dq);
                next.push_back({p.x + t * (q.x - p.x), p.y + t * (q.y - p.y), p.z + t * (q.z - p.z),
                                p.w + t * (q.w - p.w)});
            }
        }
        poly.swap(next);
    }
    return poly.size() >= 3;
}

float WindowDepth(const Clip& c) { return c.z * (1.0f / c.w) * 0.5f + 0.5f; }

std::uint32_t DepthWord(float z) {
    const float scaled = 4294967295.0f * z;
    if (!(scaled > 0.0f)) return 0;
    if (scaled >= 18446744073709551615.0f) return 0;
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(scaled));
}

// The select state of the GL: a hit flag with its depth range, turned into
// a record whenever the name stack changes and at the end.
class RecordWriter {
public:
    explicit RecordWriter(int wordLimit) : limit_(wordLimit) {}

    void Hit(float depth) {
        hit_ = true;
        minZ_ = std::min(minZ_, depth);
        maxZ_ = std::max(maxZ_, depth);
    }
    bool Pending() const { return hit_; }
    // A name stack change with `names` names on the stack before it.
    void StackChange(int names, NodeRef top) {
        if (!hit_) return;
        Write(static_cast<std::uint32_t>(names));
        Write(DepthWord(minZ_));
        Write(DepthWord(maxZ_));
        if (names > 0) Write(static_cast<std::uint32_t>(top));
        ++out_.records;
        hit_ = false;
        minZ_ = 1.0f;
        maxZ_ = -1.0f;
    }
    // Past the limit: nothing that follows can change the outcome.
    bool Full() const { return out_.wordCount > limit_; }
    SelectRecords Take() { return std::move(out_); }

private:
    void Write(std::uint32_t word) {
        if (out_.wordCount < limit_) out_.words.push_back(word);
        ++out_.wordCount;
    }

    int limit_;
    SelectRecords out_;
    bool hit_ = false;
    float minZ_ = 1.0f;
    float maxZ_ = -1.0f;
};

struct PickFrame {
    Matrix4f matrix;
    float pointDepth = 0;  // every primitive of z 0 lies at one window depth
    float linkDepth = 0;   // and every one of z 0.1 at another

    // The depth row does not depend on x and y: any point gives the depth.
    float DepthAt(float z) const { return WindowDepth(Transform(matrix, 0.0f, 0.0f, z)); }
    bool PointHits(float x, float y) const { return OutsideMask(Transform(matrix, x, y, 0.0f)) == 0; }
    bool LineHits(float x1, float y1, float x2, float y2, float z) const {
        return LineSurvives(Transform(matrix, x1, y1, z), Transform(matrix, x2, y2, z));
    }
};

// The walk's primitives tested against the pick volume: GL_SELECT's hit flag,
// and a record at each change of the name stack. The scene never nests
// names, so the stack holds at most one.
class PickSink final : public SceneSink {
public:
    PickSink(const PickFrame& frame, RecordWriter& out) : f_(frame), out_(out) {}

    void Ground() override {
        const float h = kGroundHalf;
        std::vector<Clip> quad = {Transform(f_.matrix, -h, -h, 0), Transform(f_.matrix, h, -h, 0),
                                  Transform(f_.matrix, h, h, 0), Transform(f_.matrix, -h, h, 0)};
        if (PolygonSurvives(quad)) out_.Hit(f_.pointDepth);
    }
    void InitNames() override { StackChange(0, 0); }
    void PushName(NodeRef name) override { StackChange(1, name); }
    void PopName() override { StackChange(0, 0); }
    void Points(std::span<const SceneVertex> points) override {
        for (const SceneVertex& p : points) {
            if (f_.PointHits(p.x, p.y)) out_.Hit(f_.pointDepth);
        }
    }
    void Lines(std::span<const SceneSegment> lines) override {
        for (const SceneSegment& l : lines) {
            if (f_.LineHits(l.x1, l.y1, l.x2, l.y2, l.z)) out_.Hit(f_.DepthAt(l.z));
        }
    }
    // Leaving selection mode writes what is pending.
    void Finish() { out_.StackChange(names_, top_); }
    void Colour(float, float, float) override {}
    void PointSize(float) override {}
    void LineWidth(float) override {}
    void PointSmoothing(bool) override {}
    // Roads are no targets: the pick's parts leave them out.
    void Quads(std::span<const SceneQuad>) override {}
    void Underlay(bool) override {}

private:
    void StackChange(int names, NodeRef top) {
        out_.StackChange(names_, top_);
        names_ = names;
        top_ = top;
    }

    const PickFrame& f_;
    RecordWriter& out_;
    int names_ = 0;
    NodeRef top_ = 0;
};

PickFrame MakeFrame(const Camera& camera, double aspectRatio, const PickViewport& viewport, int x, int y) {
    PickFrame f;
    f.matrix = PickProjectionMatrix(camera, aspectRatio, viewport, x, y);
    f.pointDepth = f.DepthAt(0.0f);
    f.linkDepth = f.DepthAt(kLinkZ);
    return f;
}

// A rectangle in the ground plane holding every point of z 0 or 0.1 whose
// clip coordinates could fall inside the pick volume, with room to spare
// for rounding.
struct WorldRect {
    double x0, y0, x1, y1;
    bool valid;
};

WorldRect SearchRect(const Matrix4f& m) {
    WorldRect r{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
                -std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(), true};
    for (const double z : {0.0, static_cast<double>(kLinkZ)}) {
        for (const double s : {-1.0, 1.0}) {
            for (const double t : {-1.0, 1.0}) {
                // x_clip = s w and y_clip = t w, solved for world x and y.
                const double a11 = m[0] - s * m[3], a12 = m[4] - s * m[7];
                const double a21 = m[1] - t * m[3], a22 = m[5] - t * m[7];
                const double b1 = s * (m[11] * z + m[15]) - (m[8] * z + m[12]);
                const double b2 = t * (m[11] * z + m[15]) - (m[9] * z + m[13]);
                const double det = a11 * a22 - a12 * a21;
                if (!(std::abs(det) > 0) || !std::isfinite(det)) return {0, 0, 0, 0, false};
                const double wx = (b1 * a22 - a12 * b2) / det;
                const double wy = (a11 * b2 - b1 * a21) / det;
                r.x0 = std::min(r.x0, wx);
                r.x1 = std::max(r.x1, wx);
                r.y0 = std::min(r.y0, wy);
                r.y1 = std::max(r.y1, wy);
            }
        }
    }
    const double margin = 0.05 * std::max(r.x1 - r.x0, r.y1 - r.y0) +
                          1e-4 * std::max({1.0, std::abs(r.x0), std::abs(r.x1), std::abs(r.y0), std::abs(r.y1)});
    r.x0 -= margin;
    r.y0 -= margin;
    r.x1 += margin;
    r.y1 += margin;
    r.valid = std::isfinite(r.x0) && std::isfinite(r.x1) && std::isfinite(r.y0) && std::isfinite(r.y1);
    return r;
}

bool InGrid(float v) { return std::abs(v) <= kGridLimit; }  // false for NaN too

}  // namespace

Matrix4f PickProjectionMatrix(const Camera& camera, double aspectRatio, const PickViewport& viewport, int x, int y) {
    Matrix4f m = Identity();
    PickRegion(m, static_cast<double>(x), static_cast<double>(viewport.height - y), viewport);
    Perspective(m, aspectRatio, kNearPlane, kPickFarPlane);
    Translate(m, camera.panX, camera.panY, camera.zoom);
    return m;
}

void CpuPicker::BuildGrid() {
    gridRevision_ = batch_->Revision();
    const auto& points = batch_->Points();
    const auto& links = batch_->Links();
    farPoints_.clear();
    farLinks_.clear();

    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool any = false;
    auto extend = [&](float x, float y) {
        if (!InGrid(x) || !InGrid(y)) return;
        if (!any) x0 = x1 = x, y0 = y1 = y, any = true;
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    };
    for (const BatchPoint& p : points) extend(p.x, p.y);
    for (const BatchLink& l : links) extend(l.x1, l.y1), extend(l.x2, l.y2);
    const float extent = std::max({x1 - x0, y1 - y0, 1.0f});
    // About four points per cell on a full network, at most 512 x 512 cells.
    const double cells = std::clamp(std::sqrt(static_cast<double>(points.size()) / 4.0), 1.0,
                                    static_cast<double>(kMaxGridCells));
    cellSize_ = std::max(extent / static_cast<float>(cells), 1.0f);
    originX_ = x0;
    originY_ = y0;
    columns_ = std::clamp(static_cast<int>((x1 - x0) / cellSize_) + 1, 1, kMaxGridCells);
    rows_ = std::clamp(static_cast<int>((y1 - y0) / cellSize_) + 1, 1, kMaxGridCells);

    auto column = [&](double x) {
        return std::clamp(static_cast<int>(std::floor((x - originX_) / cellSize_)), 0, columns_ - 1);
    };
    auto row = [&](double y) {
        return std::clamp(static_cast<int>(std::floor((y - originY_) / cellSize_)), 0, rows_ - 1);
    };

    // Counting sort into cells, points and links alike.
    const int cellCount = columns_ * rows_;
    cellPointStart_.assign(cellCount + 1, 0);
    for (int i = 0; i < static_cast<int>(points.size()); ++i) {
        const BatchPoint& p = points[i];
        if (!InGrid(p.x) || !InGrid(p.y)) {
            farPoints_.push_back(i);
            continue;
        }
        ++cellPointStart_[row(p.y) * columns_ + column(p.x) + 1];
    }
    for (int c = 0; c < cellCount; ++c) cellPointStart_[c + 1] += cellPointStart_[c];
    cellPoints_.assign(cellPointStart_[cellCount], 0);
    std::vector<int> fill(cellPointStart_.begin(), cellPointStart_.end() - 1);
    for (int i = 0; i < static_cast<int>(points.size()); ++i) {
        const BatchPoint& p = points[i];
        if (!InGrid(p.x) || !InGrid(p.y)) continue;
        cellPoints_[fill[row(p.y) * columns_ + column(p.x)]++] = i;
    }

    cellLinkStart_.assign(cellCount + 1, 0);
    auto forCells = [&](const BatchLink& l, auto&& visit) {
        const int c0 = column(std::min(l.x1, l.x2)), c1 = column(std::max(l.x1, l.x2));
        const int r0 = row(std::min(l.y1, l.y2)), r1 = row(std::max(l.y1, l.y2));
        for (int r = r0; r <= r1; ++r) {
            for (int c = c0; c <= c1; ++c) visit(r * columns_ + c);
        }
    };
    auto far = [](const BatchLink& l) { return !InGrid(l.x1) || !InGrid(l.y1) || !InGrid(l.x2) || !InGrid(l.y2); };
    for (int i = 0; i < static_cast<int>(links.size()); ++i) {
        if (far(links[i])) {
            farLinks_.push_back(i);
            continue;
        }
        forCells(links[i], [&](int cell) { ++cellLinkStart_[cell + 1]; });
    }
    for (int c = 0; c < cellCount; ++c) cellLinkStart_[c + 1] += cellLinkStart_[c];
    cellLinks_.assign(cellLinkStart_[cellCount], 0);
    fill.assign(cellLinkStart_.begin(), cellLinkStart_.end() - 1);
    for (int i = 0; i < static_cast<int>(links.size()); ++i) {
        if (far(links[i])) continue;
        forCells(links[i], [&](int cell) { cellLinks_[fill[cell]++] = i; });
    }
    linkStamp_.assign(links.size(), 0);
    stamp_ = 0;
}

SelectRecords CpuPicker::Records(const SceneInputs& scene, const Camera& camera, double aspectRatio,
                                 const PickViewport& viewport, int x, int y, int wordLimit) {
    RecordWriter out(wordLimit);
    const PickFrame f = MakeFrame(camera, aspectRatio, viewport, x, y);
    PickSink sink(f, out);
    WalkScene(scene, sink, ScenePart::Ground | ScenePart::Start);
    if (!scene.network) return out.Take();

    batch_->Update(scene);
    if (gridRevision_ != batch_->Revision()) BuildGrid();
    const auto& points = batch_->Points();
    const auto& links = batch_->Links();

    // Candidates from the grid cells under the search rectangle, then the
    // exact test on each, in drawing order.
    struct Candidate {
        int order;
        int index;
        bool link;
    };
    std::vector<Candidate> candidates;
    for (int i : farPoints_) candidates.push_back({points[i].order, i, false});
    for (int i : farLinks_) candidates.push_back({links[i].order, i, true});
    const WorldRect rect = SearchRect(f.matrix);
    if (!rect.valid) {
        // No usable rectangle (a degenerate camera): test everything.
        candidates.clear();
        for (int i = 0; i < static_cast<int>(points.size()); ++i) candidates.push_back({points[i].order, i, false});
        for (int i = 0; i < static_cast<int>(links.size()); ++i) candidates.push_back({links[i].order, i, true});
    } else if (columns_ > 0) {
        auto column = [&](double v) {
            return static_cast<int>(std::clamp(std::floor((v - originX_) / cellSize_), 0.0, columns_ - 1.0));
        };
        auto row = [&](double v) {
            return static_cast<int>(std::clamp(std::floor((v - originY_) / cellSize_), 0.0, rows_ - 1.0));
        };
        const int c0 = column(rect.x0), c1 = column(rect.x1), r0 = row(rect.y0), r1 = row(rect.y1);
        if (++stamp_ == 0) {
            std::fill(linkStamp_.begin(), linkStamp_.end(), 0u);
            stamp_ = 1;
        }
        for (int r = r0; r <= r1; ++r) {
            for (int c = c0; c <= c1; ++c) {
                const int cell = r * columns_ + c;
                for (int k = cellPointStart_[cell]; k < cellPointStart_[cell + 1]; ++k) {
                    const BatchPoint& p = points[cellPoints_[k]];
                    if (p.x >= rect.x0 && p.x <= rect.x1 && p.y >= rect.y0 && p.y <= rect.y1) {
                        candidates.push_back({p.order, cellPoints_[k], false});
                    }
                }
                for (int k = cellLinkStart_[cell]; k < cellLinkStart_[cell + 1]; ++k) {
                    const int i = cellLinks_[k];
                    if (linkStamp_[i] == stamp_) continue;
                    linkStamp_[i] = stamp_;
                    const BatchLink& l = links[i];
                    if (std::max(l.x1, l.x2) < rect.x0 || std::min(l.x1, l.x2) > rect.x1 ||
                        std::max(l.y1, l.y2) < rect.y0 || std::min(l.y1, l.y2) > rect.y1) {
                        continue;
                    }
                    candidates.push_back({l.order, i, true});
                }
            }
        }
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.order < b.order; });

    const int sequenceEnd = batch_->SequenceLength();
    for (const Candidate& c : candidates) {
        if (out.Full()) return out.Take();
        if (c.link) {
            const BatchLink& l = links[c.index];
            if (!f.LineHits(l.x1, l.y1, l.x2, l.y2, kLinkZ)) continue;
            out.Hit(f.linkDepth);
            // A point follows every link but the last: its push writes the record.
            if (c.order + 1 < sequenceEnd) out.StackChange(0, 0);
        } else {
            const BatchPoint& p = points[c.index];
            if (!f.PointHits(p.x, p.y)) continue;
            out.StackChange(0, 0);  // only a pending link hit can be there
            out.Hit(f.pointDepth);
            out.StackChange(1, p.name);
        }
    }
    if (out.Full()) return out.Take();
    WalkScene(scene, sink, ScenePart::Tail);
    sink.Finish();
    return out.Take();
}

std::pair<NodeRef, NodeRef> CpuPicker::Pick(const SceneInputs& scene, const Camera& camera, double aspectRatio,
                                            const PickViewport& viewport, int x, int y) {
    const SelectRecords r = Records(scene, camera, aspectRatio, viewport, x, y, kSelectBufferWords);
    if (r.wordCount > kSelectBufferWords) {
        // Too many hits for the buffer: all of them, and the nearest node.
        const SelectRecords all = Records(scene, camera, aspectRatio, viewport, x, y, std::numeric_limits<int>::max());
        return {NearestHitNode(all.words, all.records, scene, PickProjectionMatrix(camera, aspectRatio, viewport, x, y)),
                0};
    }
    if (r.records <= 0) return {0, 0};
    return ScanHitWords(r.words.data(), static_cast<int>(r.words.size()));
}

}  // namespace vantrel
