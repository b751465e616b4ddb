// A shown PathView of a known size in a temporary current directory (with
// or without a map.BMP the test writes), a fake node editor for the display
// switches, and the projection worked out by hand to find where a world point
// lands on screen.
#pragma once

#include <functional>

#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "tests/support/recording_observer.h"
#include "view/path_view.h"

namespace vantrel::test {

constexpr int kViewSize = 400;

enum class MapFile { Missing, WhiteCorners, GreyCorners };

// Quadrant colours of the test map as a picture viewer shows it (top row first).
inline const QColor kMapTopLeft{200, 40, 40};
inline const QColor kMapTopRight{40, 200, 40};
inline const QColor kMapBottomLeft{40, 40, 200};
inline const QColor kMapBottomRight{200, 200, 40};

// 64 x 64 picture with four coloured quadrants and the given corner pixels.
inline void WriteMap(const QString& path, QColor corner) {
    QImage image(64, 64, QImage::Format_RGB888);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const QColor c = y < 32 ? (x < 32 ? kMapTopLeft : kMapTopRight)
                                    : (x < 32 ? kMapBottomLeft : kMapBottomRight);
            image.setPixelColor(x, y, c);
        }
    }
    for (const QPoint p : {QPoint(0, 0), QPoint(63, 0), QPoint(0, 63), QPoint(63, 63)}) image.setPixelColor(p, corner);
    ASSERT_TRUE(image.save(path, "BMP"));
}

struct PixelPos {
    double x;  // client pixels from the left
    double y;  // client pixels from the top
};

// Where world (wx, wy, 0) appears: perspective(45 degrees) of translation(pan, zoom).
inline PixelPos Project(const Camera& cam, double wx, double wy, int width = kViewSize, int height = kViewSize) {
    const double f = 1.0 / std::tan(22.5 * std::acos(-1.0) / 180.0);
    const double aspect = static_cast<double>(width) / height;
    const double ndcX = f / aspect * (wx + cam.panX) / -cam.zoom;
    const double ndcY = f * (wy + cam.panY) / -cam.zoom;
    return {(ndcX + 1.0) * width / 2.0, (1.0 - ndcY) * height / 2.0};
}

inline bool SameColour(QColor a, QColor b, int tolerance = 3) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// True when a pixel within `radius` of (x, y) has the colour.
inline bool ColourNear(const QImage& image, PixelPos p, QColor colour, int radius) {
    const int cx = static_cast<int>(std::floor(p.x));
    const int cy = static_cast<int>(std::floor(p.y));
    for (int y = cy - radius; y <= cy + radius; ++y) {
        for (int x = cx - radius; x <= cx + radius; ++x) {
            if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) continue;
            if (SameColour(image.pixelColor(x, y), colour)) return true;
        }
    }
    return false;
}

inline QString Describe(const QColor& c) {
    return QStringLiteral("(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

// The suite runs twice: on the editor's own drawing and pick, and with
// VANTREL_REFERENCE_DRAWING=1 on the immediate-mode scene and GL_SELECT pick
// those must equal.
inline bool ReferenceDrawingRequested() {
    const char* value = std::getenv("VANTREL_REFERENCE_DRAWING");
    return value && value[0] == '1';
}

class ViewFixture {
public:
    explicit ViewFixture(MapFile map) {
        EXPECT_TRUE(dir_.isValid());
        oldCurrent_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());
        if (map == MapFile::WhiteCorners) WriteMap(dir_.filePath("map.BMP"), Qt::white);
        if (map == MapFile::GreyCorners) WriteMap(dir_.filePath("map.BMP"), QColor(128, 128, 128));

        view = std::make_unique<PathView>(document);
        view->UseReferenceDrawing(ReferenceDrawingRequested());
        view->resize(kViewSize, kViewSize);
        view->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        view->grabFramebuffer();  // first frame: context, map and first resize are done
    }
    ~ViewFixture() {
        view.reset();
        QDir::setCurrent(oldCurrent_);
    }

    const PathNetwork& Net() const { return view->Network(); }
    const Selection& Sel() const { return view->CurrentSelection(); }
    // Sets one display switch through the document, as a click on its box does.
    void SetSwitch(bool DisplaySwitches::*field, bool on) {
        DisplaySwitches switches = document.Switches();
        switches.*field = on;
        document.SetSwitches(switches);
    }
    // Scenes are set up through the view's document, as every edit is.
    void Edit(const std::function<void(PathNetwork&)>& change) {
        view->Document().Rewrite([&](PathNetwork& network, Selection&) { change(network); });
    }
    void Select(Selection selection) { view->Document().SetSelection(selection); }

    // Puts a node into slot j of object g (and raises objectCount to g).
    void SetNode(int g, int j, ObjectType type, float kind, float next, float x, float y) {
        Edit([&](PathNetwork& net) {
            PathObject& object = net.objects[g];
            object.type = type;
            object.nodes[j].kind = kind;
            object.nodes[j].nextNode = next;
            object.nodes[j].x = x;
            object.nodes[j].y = y;
            if (net.objectCount < g) net.objectCount = g;
        });
    }

    QImage Frame() { return view->grabFramebuffer().convertToFormat(QImage::Format_RGB32); }
    PixelPos At(double wx, double wy, double dx = 0, double dy = 0) const {
        const PixelPos p = Project(view->camera, wx, wy, view->width(), view->height());
        return {p.x + dx, p.y + dy};
    }

    PathDocument document;  // outlives the view
    RecordingObserver notices{document};
    std::unique_ptr<PathView> view;

private:
    QTemporaryDir dir_;
    QString oldCurrent_;
};

}  // namespace vantrel::test
