#include "view/view_bounds.h"

#include <cmath>

namespace vantrel {

namespace {

bool Plain(const std::array<float, 16>& m, int width, int height) {
    // At z 0: x_clip = m0 x + m12, y_clip = m5 y + m13, w = m15. Above the
    // ground w only shrinks by z (m11 -1, m8 = m9 = 0), which moves x and y
    // away from the middle: what lies outside at z 0 stays outside.
    return m[1] == 0 && m[4] == 0 && m[3] == 0 && m[7] == 0 && m[8] == 0 && m[9] == 0 &&
           (m[11] == 0 || m[11] == -1) && m[0] > 0 && m[5] > 0 && m[15] > 0 && width > 0 && height > 0 &&
           std::isfinite(m[0]) && std::isfinite(m[5]) && std::isfinite(m[12]) && std::isfinite(m[13]) &&
           std::isfinite(m[15]);
}

}  // namespace

std::optional<ViewRect> GroundOfPixels(const std::array<float, 16>& m, int width, int height, double x0, double y0,
                                       double x1, double y1, double marginPixels) {
    if (!Plain(m, width, height)) return std::nullopt;
    const double w = m[15];
    // Pixel p of n lies at ndc 2 p / n - 1; ground x = (ndc w - m12) / m0.
    auto groundX = [&](double p) { return ((2.0 * p / width - 1.0) * w - m[12]) / m[0]; };
    auto groundY = [&](double p) { return ((2.0 * p / height - 1.0) * w - m[13]) / m[5]; };
    ViewRect r{groundX(x0), groundY(y0), groundX(x1), groundY(y1)};
    // Room for the widest point and line, and for the rounding of the transform.
    const double mx = marginPixels * 2.0 * w / m[0] / width + 1.0, my = marginPixels * 2.0 * w / m[5] / height + 1.0;
    r.x0 -= mx, r.x1 += mx, r.y0 -= my, r.y1 += my;
    return r;
}

std::optional<ViewRect> VisibleGround(const std::array<float, 16>& m, int width, int height,
                                      double marginPixels) {
    return GroundOfPixels(m, width, height, 0, 0, width, height, marginPixels);
}

std::optional<std::array<double, 4>> PixelsOfGround(const std::array<float, 16>& m, int width, int height,
                                                    const ViewRect& ground, double marginPixels) {
    if (!Plain(m, width, height)) return std::nullopt;
    const double w = m[15];
    auto pixelX = [&](double x) { return ((m[0] * x + m[12]) / w + 1.0) * width / 2.0; };
    auto pixelY = [&](double y) { return ((m[5] * y + m[13]) / w + 1.0) * height / 2.0; };
    const std::array<double, 4> p = {pixelX(ground.x0) - marginPixels, pixelY(ground.y0) - marginPixels,
                                     pixelX(ground.x1) + marginPixels, pixelY(ground.y1) + marginPixels};
    for (double v : p) {
        if (!std::isfinite(v)) return std::nullopt;
    }
    return p;
}

int VisibleRuns(const std::vector<BoundsGroup>& groups, const ViewRect& view, Runs& runs) {
    runs.clear();
    int met = 0;
    for (const BoundsGroup& g : groups) {
        if (!view.Meets(g.x0, g.y0, g.x1, g.y1)) continue;
        ++met;
        if (!runs.empty() && runs.back()[0] + runs.back()[1] == g.first) {
            runs.back()[1] += g.count;
        } else {
            runs.push_back({g.first, g.count});
        }
    }
    return met;
}

void RunIndices(const Runs& runs, int vertices, std::vector<std::uint32_t>& indices) {
    indices.clear();
    for (const auto& [first, count] : runs) {
        const std::uint32_t end = (first + count) * vertices;
        for (std::uint32_t v = first * vertices; v < end; ++v) indices.push_back(v);
    }
}

void PointsInView(std::span<const SceneVertex> points, const ViewRect& view, std::vector<SceneVertex>& kept) {
    kept.clear();
    for (const SceneVertex& p : points) {
        if (view.Holds(p.x, p.y)) kept.push_back(p);
    }
}

void LinesInView(std::span<const SceneSegment> lines, const ViewRect& view, std::vector<SceneSegment>& kept) {
    kept.clear();
    for (const SceneSegment& l : lines) {
        float x0, y0, x1, y1;
        SegmentBox(l.x1, l.y1, l.x2, l.y2, x0, y0, x1, y1);
        if (view.Meets(x0, y0, x1, y1)) kept.push_back(l);
    }
}

}  // namespace vantrel
