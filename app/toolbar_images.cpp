#include "app/toolbar_images.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>

namespace vantrel {

QPixmap ToolbarButtonImage(const QString& name) {
    QPixmap image(kToolbarImageWidth, kToolbarImageHeight);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);

    // The window's own font, the system's interface font (Segoe UI on
    // Windows), at the largest size up to 9 points at which the name fits.
    QFont font = QApplication::font();
    font.setPointSizeF(9);
    while (font.pointSizeF() > 5 &&
           QFontMetrics(font).horizontalAdvance(name) > kToolbarImageWidth - 4)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    p.setFont(font);
    p.setPen(QColor(20, 20, 20));
    p.drawText(QRect(0, 0, kToolbarImageWidth, kToolbarImageHeight), Qt::AlignCenter, name);
    return image;
}

}  // namespace vantrel
