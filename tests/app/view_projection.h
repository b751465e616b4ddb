// Where a ground point lands in the view, with the projection written out
// by hand, so tests can aim at nodes without asking the view.
#pragma once

#include <cmath>

#include "view/path_view.h"

namespace vantrel::test {

struct Pixel {
    double x, y;
};

inline Pixel Project(const PathView& view, double wx, double wy) {
    const Camera& cam = view.camera;
    const double f = 1.0 / std::tan(22.5 * std::acos(-1.0) / 180.0);
    const double w = view.width(), h = view.height();
    const double ndcX = f / (w / h) * (wx + cam.panX) / -cam.zoom;
    const double ndcY = f * (wy + cam.panY) / -cam.zoom;
    return {(ndcX + 1.0) * w / 2.0, (1.0 - ndcY) * h / 2.0};
}

}  // namespace vantrel::test
