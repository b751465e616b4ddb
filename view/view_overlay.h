// The legend and the scale bar, painted by Qt into small images and laid
// over a finished frame with glDrawPixels: the same pixels whichever
// renderer drew the frame, and nothing a pick can see.
#pragma once

#include <QImage>

#include <vector>

#include "view/view_looks.h"

namespace vantrel {

struct OverlayPiece {
    QImage image;  // RGBA, not premultiplied, top row first
    int x = 0, y = 0;  // lower left corner in framebuffer pixels
};

// The pieces for a framebuffer of width x height pixels: the legend (none
// when empty) in the top left corner, the scale bar (none for a length of
// 0) in the bottom left one. `scale` is the devices' pixels per logical one.
std::vector<OverlayPiece> OverlayPieces(int width, int height, const std::vector<LegendEntry>& legend,
                                        double scaleLength, double unitsPerPixel, double scale);

// Draws them over the frame; every GL state it changes is put back.
void DrawOverlay(const std::vector<OverlayPiece>& pieces, int width, int height);

}  // namespace vantrel
