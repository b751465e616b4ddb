/*
 * Draws small pictures for a ped, a car, a boat and a cross into one strip image, then cuts the
 * strip into cells and turns each into an icon with a transparent background. The constructor does
 * all the drawing, so a lookup by index only hands out a finished icon. One list is shared by all
 * callers, built on the first request and owned by the application object.
 */
#include "ui/object_icons.h"

#include <QCoreApplication>
#include <QObject>
#include <QPainter>
#include <QPolygon>

namespace vantrel {
namespace {

// No antialiasing: every pixel is either a colour of the picture or exactly
// magenta, so the mask has no pink fringe.
void DrawPed(QPainter& p) {
    p.setPen(QPen(QColor(20, 60, 160), 2));
    p.setBrush(QColor(20, 60, 160));
    p.drawEllipse(QRect(6, 1, 4, 4));  // head
    p.drawLine(8, 5, 8, 10);           // body
    p.drawLine(4, 7, 12, 7);           // arms
    p.drawLine(8, 10, 5, 15);          // legs
    p.drawLine(8, 10, 11, 15);
}

void DrawCar(QPainter& p) {
    p.setPen(QColor(60, 0, 0));
    p.setBrush(QColor(200, 30, 30));
    p.drawPolygon(QPolygon({QPoint(1, 8), QPoint(4, 8), QPoint(6, 4), QPoint(11, 4), QPoint(13, 8),
                            QPoint(14, 8), QPoint(14, 12), QPoint(1, 12)}));
    // Only the brush changes, so the window keeps the dark red outline. With that pen the 5 by 3
    // rectangle covers 6 by 4 pixels, leaving 4 by 2 of blue inside.
    p.setBrush(QColor(170, 220, 255));
    p.drawRect(QRect(6, 5, 5, 3));  // window
    p.setPen(Qt::black);
    p.setBrush(Qt::black);
    p.drawEllipse(QRect(3, 11, 3, 3));  // wheels
    p.drawEllipse(QRect(10, 11, 3, 3));
}

void DrawBoat(QPainter& p) {
    p.setPen(QColor(70, 40, 10));
    p.setBrush(QColor(140, 80, 30));
    p.drawPolygon(QPolygon({QPoint(1, 10), QPoint(15, 10), QPoint(12, 14), QPoint(4, 14)}));  // hull
    p.drawLine(8, 1, 8, 10);  // mast
    p.setPen(QColor(90, 90, 90));
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygon({QPoint(9, 2), QPoint(14, 9), QPoint(9, 9)}));  // sail
}

void DrawCross(QPainter& p) {
    // The square cap carries each stroke half the pen width, 1.5 units, past its end points.
    p.setPen(QPen(QColor(230, 0, 0), 3, Qt::SolidLine, Qt::SquareCap));
    p.drawLine(3, 3, 12, 12);
    p.drawLine(12, 3, 3, 12);
}

}  // namespace

ObjectIconList::ObjectIconList()
    : strip_(kCellSize * kCellCount, kCellSize, QImage::Format_RGB32) {
    strip_.fill(kTransparentColour);
    {
        QPainter painter(&strip_);
        painter.setRenderHint(QPainter::Antialiasing, false);
        // Restoring after each picture keeps the shifts from adding up: without it cell 4 would be
        // drawn at cell 6, after cell 2's shift. The clip is set after the shift, so it moves with
        // the cell and stops a picture from spilling into its neighbour.
        const auto drawCell = [&painter](int cell, void (*draw)(QPainter&)) {
            painter.save();
            painter.translate(cell * kCellSize, 0);
            painter.setClipRect(QRect(0, 0, kCellSize, kCellSize));
            draw(painter);
            painter.restore();
        };
        drawCell(0, DrawPed);
        drawCell(2, DrawCar);
        drawCell(4, DrawBoat);
        drawCell(5, DrawCross);
    }
    // Cells 1 and 3 were never drawn, so they come out wholly transparent.
    for (int cell = 0; cell < kCellCount; ++cell) {
        // Converting from RGB32 sets every alpha to 255, so the comparison below matches only if
        // the key colour is opaque too.
        QImage image = strip_.copy(cell * kCellSize, 0, kCellSize, kCellSize)
                           .convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < kCellSize; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < kCellSize; ++x) {
                if (line[x] == kTransparentColour) line[x] = qRgba(0, 0, 0, 0);
            }
        }
        icons_[cell] = QIcon(QPixmap::fromImage(image));
    }
}

QIcon ObjectIconList::Icon(int index) const {
    // An index outside the strip gives a null icon.
    if (index < 0 || index >= kCellCount) return {};
    return icons_[index];
}

namespace {

// Ties the shared list to the application object, so its pixmaps go before
// the application does.
class IconListHolder : public QObject {
public:
    explicit IconListHolder(QObject* parent) : QObject(parent) {}
    ObjectIconList list;
};

IconListHolder* sharedHolder = nullptr;

}  // namespace

const ObjectIconList& ObjectIcons() {
    if (!sharedHolder) {
        sharedHolder = new IconListHolder(QCoreApplication::instance());
        // Clearing the pointer when the holder dies lets a later call build a new list instead of
        // using a deleted one.
        QObject::connect(sharedHolder, &QObject::destroyed, [] { sharedHolder = nullptr; });
    }
    return sharedHolder->list;
}

}  // namespace vantrel
