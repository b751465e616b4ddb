/*
 * Paints the icon with QPainter in a fixed space of 32 by 32 units scaled to the requested size,
 * so each size is drawn afresh, not resampled from another. Later shapes cover earlier ones: tile,
 * river, links, then nodes.
 */
#include "app/app_icon.h"

#include <QPainter>
#include <QPainterPath>

namespace vantrel {

QPixmap ApplicationIconPixmap(int size) {
    QPixmap pixmap(size, size);
    // A new pixmap starts with undefined pixels, and the corners outside the rounded tile are not
    // painted below.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Size 16 gives a factor of 0.5, so the 30-unit tile becomes 15 pixels wide. Dividing by 32.0
    // keeps the fraction.
    p.scale(size / 32.0, size / 32.0);

    // Ground: a rounded tile with a river across it.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(96, 148, 84));
    p.drawRoundedRect(QRectF(1, 1, 30, 30), 5, 5);
    QPainterPath river;
    river.moveTo(1, 22);
    river.cubicTo(10, 18, 20, 30, 31, 24);
    river.lineTo(31, 29);
    river.cubicTo(20, 34, 10, 24, 1, 27);
    river.closeSubpath();
    p.setBrush(QColor(70, 120, 200));
    p.drawPath(river);

    // A path: links in magenta, inner nodes blue, end nodes green.
    const QPointF nodes[] = {{6, 8}, {14, 12}, {22, 7}, {26, 16}, {17, 20}};
    p.setPen(QPen(QColor(255, 0, 255), 2));
    // Five nodes make four links; they go in first so that the squares cover the line ends.
    for (int i = 0; i + 1 < 5; ++i) p.drawLine(nodes[i], nodes[i + 1]);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 5; ++i) {
        const bool end = (i == 0 || i == 4);
        p.setBrush(end ? QColor(0, 200, 0) : QColor(0, 0, 255));
        p.drawRect(QRectF(nodes[i].x() - 2.5, nodes[i].y() - 2.5, 5, 5));
    }
    return pixmap;
}

QIcon ApplicationIcon() {
    QIcon icon;
    for (int size : {16, 20, 32, 48, 64}) icon.addPixmap(ApplicationIconPixmap(size));
    return icon;
}

}  // namespace vantrel
