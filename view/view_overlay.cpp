/*
 * Paints a legend and a scale bar with QPainter into images sized to their content, then blends
 * them over the frame with fixed-function GL. OverlayPieces does layout and painting and makes no
 * GL calls; DrawOverlay needs a current context. The two share just the list of pieces, placed in
 * framebuffer pixels from the lower left corner, so both should get the same width and height.
 */
#include "view/view_overlay.h"

#include <GL/gl.h>

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vantrel {

namespace {

constexpr int kMargin = 8;  // logical pixels from the view's edge
constexpr int kPad = 6;
constexpr int kSwatch = 10;
const QColor kPanel(0, 0, 0, 170);

QColor ColourOf(const Rgb& c) { return QColor::fromRgbF(c[0], c[1], c[2]); }

QFont OverlayFont(double scale) {
    QFont font;
    font.setPixelSize(static_cast<int>(std::lround(12 * scale)));
    return font;
}

// A QImage with a zero side is null and cannot be painted on, hence the minimum of 1. The fill is
// needed because a new QImage holds uninitialised pixels.
QImage Transparent(int w, int h) {
    QImage image(std::max(w, 1), std::max(h, 1), QImage::Format_RGBA8888);
    image.fill(Qt::transparent);
    return image;
}

// Three pads separate left edge, swatch, text and right edge. At scale 1 with 50 pixels of text,
// the text starts at 6 * 2 + 10 = 22 and the image is 6 * 3 + 10 + 50 = 78 wide.
QImage LegendImage(const std::vector<LegendEntry>& legend, double scale) {
    const QFont font = OverlayFont(scale);
    const QFontMetrics metrics(font);
    const int pad = static_cast<int>(std::lround(kPad * scale));
    const int swatch = static_cast<int>(std::lround(kSwatch * scale));
    const int row = std::max(metrics.height(), swatch) + static_cast<int>(std::lround(2 * scale));
    int textWidth = 0;
    for (const LegendEntry& e : legend) textWidth = std::max(textWidth, metrics.horizontalAdvance(QString::fromStdString(e.text)));
    QImage image = Transparent(pad * 3 + swatch + textWidth, pad * 2 + row * static_cast<int>(legend.size()));
    QPainter p(&image);
    p.fillRect(image.rect(), kPanel);
    p.setFont(font);
    for (std::size_t i = 0; i < legend.size(); ++i) {
        const LegendEntry& e = legend[i];
        const int top = pad + static_cast<int>(i) * row;
        const QRect box(pad, top + (row - swatch) / 2, swatch, swatch);
        if (e.ring) {
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setPen(QPen(ColourOf(e.colour), std::max(1.5, 2 * scale)));
            p.setBrush(Qt::NoBrush);
            // The pen straddles the outline, so at scale 1 the inset keeps its 2 pixel stroke
            // inside the box.
            p.drawEllipse(box.adjusted(1, 1, -1, -1));
            p.setRenderHint(QPainter::Antialiasing, false);
        } else {
            p.fillRect(box, ColourOf(e.colour));
        }
        p.setPen(Qt::white);
        p.drawText(QRect(pad * 2 + swatch, top, textWidth + pad, row), Qt::AlignVCenter | Qt::AlignLeft,
                   QString::fromStdString(e.text));
    }
    return image;
}

// The caller must ensure unitsPerPixel is above 0. It counts framebuffer pixels, so the bar is not
// multiplied by scale: length 50 at 0.5 units per pixel gives 100 pixels.
QImage ScaleImage(double length, double unitsPerPixel, double scale) {
    const QFont font = OverlayFont(scale);
    const QFontMetrics metrics(font);
    const QString text = QString::fromStdString(ScaleBarText(length));
    const int pad = static_cast<int>(std::lround(kPad * scale));
    const int bar = static_cast<int>(std::lround(length / unitsPerPixel));
    const int tick = static_cast<int>(std::lround(5 * scale));
    const int width = pad * 2 + std::max(bar, metrics.horizontalAdvance(text));
    QImage image = Transparent(width, pad * 2 + metrics.height() + tick + 2);
    QPainter p(&image);
    p.fillRect(image.rect(), kPanel);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(pad, pad, width - pad * 2, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter, text);
    const int base = image.height() - pad;
    p.fillRect(QRect(pad, base - 1, bar, 2), Qt::white);
    p.fillRect(QRect(pad, base - tick, 2, tick), Qt::white);
    // Ends flush with the bar, so the outer edges of the two ticks are exactly `bar` pixels apart.
    p.fillRect(QRect(pad + bar - 2, base - tick, 2, tick), Qt::white);
    return image;
}

}  // namespace

std::vector<OverlayPiece> OverlayPieces(int width, int height, const std::vector<LegendEntry>& legend,
                                        double scaleLength, double unitsPerPixel, double scale) {
    std::vector<OverlayPiece> pieces;
    if (width <= 0 || height <= 0) return pieces;
    const int margin = static_cast<int>(std::lround(kMargin * scale));
    if (!legend.empty()) {
        QImage image = LegendImage(legend, scale);
        // Read the height before the image is moved from. A legend taller than the view gives a
        // negative y, which DrawOverlay clamps to 0.
        const int y = height - margin - image.height();
        pieces.push_back({std::move(image), margin, y});
    }
    if (scaleLength > 0 && unitsPerPixel > 0) pieces.push_back({ScaleImage(scaleLength, unitsPerPixel, scale), margin, margin});
    return pieces;
}

void DrawOverlay(const std::vector<OverlayPiece>& pieces, int width, int height) {
    if (pieces.empty() || width <= 0 || height <= 0) return;
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT | GL_PIXEL_MODE_BIT);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Pixels take 4 bytes, so rows are contiguous and any row length left by earlier code must be
    // cleared.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    for (const OverlayPiece& piece : pieces) {
        // A raster position outside the view would drop the whole image.
        const int x = std::clamp(piece.x, 0, width - 1), y = std::clamp(piece.y, 0, height - 1);
        const QImage rows = piece.image.mirrored();  // GL's rows run bottom up
        // With identity matrices this is the clip-space position: x = 8 in a width of 800 gives
        // -0.98.
        glRasterPos2d(-1.0 + 2.0 * x / width, -1.0 + 2.0 * y / height);
        glDrawPixels(rows.width(), rows.height(), GL_RGBA, GL_UNSIGNED_BYTE, rows.constBits());
    }
    // Each matrix mode has its own stack; modelview is still current here, so it is popped first.
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopClientAttrib();
    glPopAttrib();
}

}  // namespace vantrel
