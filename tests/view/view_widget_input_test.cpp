// Qt events on the real, shown widget reach the dispatcher and move the
// camera, create objects and select nodes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/view/native_keys.h"
#include "tests/view/view_fixture.h"


namespace vantrel::test {
namespace {

// Delivered as the window system's events are: straight to the widget.
void Mouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint p) {
    QMouseEvent event(type, QPointF(p), QPointF(w->mapToGlobal(p)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}
void Press(QWidget* w, Qt::MouseButton b, QPoint p) { Mouse(w, QEvent::MouseButtonPress, b, b, p); }
void Release(QWidget* w, Qt::MouseButton b, QPoint p) { Mouse(w, QEvent::MouseButtonRelease, b, Qt::NoButton, p); }
void DoubleClick(QWidget* w, Qt::MouseButton b, QPoint p) { Mouse(w, QEvent::MouseButtonDblClick, b, b, p); }
void Move(QWidget* w, Qt::MouseButtons held, QPoint p) { Mouse(w, QEvent::MouseMove, Qt::NoButton, held, p); }

void Wheel(QWidget* w, int delta) {
    const QPoint p(200, 200);
    QWheelEvent event(QPointF(p), QPointF(w->mapToGlobal(p)), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &event);
}

// A NativeKey of zeros sends a synthetic event without a native key; the
// window system's codes of a physical key otherwise.
void Key(QWidget* w, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool autoRepeat = false,
         NativeKey native = {}) {
    QKeyEvent event(QEvent::KeyPress, key, modifiers, native.scanCode, native.virtualKey, 0, QString(), autoRepeat);
    QApplication::sendEvent(w, &event);
}

QPoint Pixel(const ViewFixture& f, double wx, double wy) {
    const PixelPos p = f.At(wx, wy);
    return {static_cast<int>(p.x), static_cast<int>(p.y)};
}

TEST(ViewInput, LeftDragPans) {
    ViewFixture f(MapFile::Missing);
    PathView* v = f.view.get();
    // 79 pixels at zoom -500 pan by 79 * 500 / 790 = 50 world units.
    Press(v, Qt::LeftButton, {100, 100});
    Move(v, Qt::LeftButton, {179, 100});
    EXPECT_FLOAT_EQ(v->camera.panX, 50);
    Move(v, Qt::LeftButton, {179, 179});
    EXPECT_FLOAT_EQ(v->camera.panY, -50);
    Release(v, Qt::LeftButton, {179, 179});
    Move(v, Qt::NoButton, {300, 300});  // no drag after the release
    EXPECT_FLOAT_EQ(v->camera.panX, 50);
    EXPECT_FLOAT_EQ(v->camera.panY, -50);
}

TEST(ViewInput, RightDragAndWheelZoom) {
    ViewFixture f(MapFile::Missing);
    PathView* v = f.view.get();
    Press(v, Qt::RightButton, {200, 200});
    Move(v, Qt::RightButton, {200, 190});
    EXPECT_FLOAT_EQ(v->camera.zoom, -460);
    Release(v, Qt::RightButton, {200, 190});
    Wheel(v, 120);
    EXPECT_FLOAT_EQ(v->camera.zoom, -435);
    Wheel(v, -240);
    EXPECT_FLOAT_EQ(v->camera.zoom, -485);
}

TEST(ViewInput, CreationKeys) {
    const struct {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        bool autoRepeat;
        int objects;
        ObjectType type;
        NativeKey native = {};
    } cases[] = {
        {"1 makes a Car", Qt::Key_1, Qt::NoModifier, false, 1, ObjectType::Car},
        {"2 makes a Ped", Qt::Key_2, Qt::NoModifier, false, 1, ObjectType::Ped},
        {"3 makes a Boat", Qt::Key_3, Qt::NoModifier, false, 1, ObjectType::Boat},
        {"1 with Shift still makes a Car", Qt::Key_Exclam, Qt::ShiftModifier, false, 1, ObjectType::Car, MainKeyboardOne()},
        {"an auto-repeated key-down makes one too", Qt::Key_1, Qt::NoModifier, true, 1, ObjectType::Car},
        {"keypad 1 is another key", Qt::Key_1, Qt::KeypadModifier, false, 0, ObjectType::Car, KeypadOne()},
        {"keypad 3 is another key", Qt::Key_3, Qt::KeypadModifier, false, 0, ObjectType::Car},
    };
    for (const auto& c : cases) {
        ViewFixture f(MapFile::Missing);
        PathView* v = f.view.get();
        Move(v, Qt::NoButton, {300, 100});
        Key(v, c.key, c.modifiers, c.autoRepeat, c.native);
        ASSERT_EQ(v->Network().objectCount, c.objects) << c.name;
        if (c.objects == 0) {
            EXPECT_TRUE(f.notices.notices.empty()) << c.name;
            continue;
        }
        const PathObject& object = v->Network().objects[1];
        EXPECT_EQ(object.type, c.type) << c.name;
        // Under the last mouse position: 100 pixels right of and above the centre.
        const double unitsPerPixel = 500 * std::tan(22.5 * std::acos(-1.0) / 180) / 200;
        EXPECT_NEAR(object.nodes[0].x, 100 * unitsPerPixel, 1) << c.name;
        EXPECT_NEAR(object.nodes[0].y, 100 * unitsPerPixel, 1) << c.name;
        // The lists hear of the new object and its selection from the document.
        ASSERT_GE(f.notices.notices.size(), 1u);
        EXPECT_EQ(f.notices.notices[0].rfind("objects 1..1 count selection", 0), 0u) << c.name;
    }
}

TEST(ViewInput, NewNodeFollowsTheMouseUntilTheNextPress) {
    ViewFixture f(MapFile::Missing);
    PathView* v = f.view.get();
    Move(v, Qt::NoButton, {300, 100});
    Key(v, Qt::Key_1);
    const PathNode& node = v->Network().objects[1].nodes[0];
    Move(v, Qt::NoButton, {100, 300});  // captured: the node comes along
    EXPECT_LT(node.x, -90);
    EXPECT_LT(node.y, -90);
    Press(v, Qt::LeftButton, {100, 300});
    Release(v, Qt::LeftButton, {100, 300});
    const float x = node.x;
    Move(v, Qt::NoButton, {200, 200});
    EXPECT_EQ(node.x, x);
}

// A change from outside the view (the node editor's write, an undo) ends
// the gesture under way as if its button went up.
TEST(ViewInput, AChangeFromOutsideEndsThePlacingAndTheDrag) {
    {
        ViewFixture f(MapFile::Missing);
        PathView* v = f.view.get();
        Move(v, Qt::NoButton, {300, 100});
        Key(v, Qt::Key_1);
        ASSERT_TRUE(f.document.Placing());
        f.document.SetColumn(1, kFieldFlag2, 3);
        EXPECT_FALSE(f.document.Placing());
        const float x = v->Network().objects[1].nodes[0].x;
        Move(v, Qt::NoButton, {100, 300});
        EXPECT_EQ(v->Network().objects[1].nodes[0].x, x) << "the node stays where the write found it";
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    }
    {
        ViewFixture f(MapFile::Missing);
        PathView* v = f.view.get();
        Press(v, Qt::LeftButton, {100, 100});
        Move(v, Qt::LeftButton, {179, 100});
        EXPECT_FALSE(f.document.Undo());  // nothing to undo, and still the end of the pan
        Move(v, Qt::LeftButton, {258, 100});
        EXPECT_FLOAT_EQ(v->camera.panX, 50);
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    }
}

TEST(ViewInput, DoubleClickSelectsAndCentres) {
    ViewFixture f(MapFile::Missing);
    f.SetNode(1, 0, ObjectType::Car, 1, -1, 0, 0);
    f.SetNode(2, 0, ObjectType::Car, 1, -1, 50, 30);
    PathView* v = f.view.get();
    const QPoint p = Pixel(f, 50, 30);
    // The order X11 delivers: press, release, double-click, release.
    Press(v, Qt::LeftButton, p);
    Release(v, Qt::LeftButton, p);
    DoubleClick(v, Qt::LeftButton, p);
    Release(v, Qt::LeftButton, p);
    EXPECT_EQ(v->CurrentSelection().selectedObject, 2);
    EXPECT_EQ(v->CurrentSelection().selectedNode, 0);
    EXPECT_FLOAT_EQ(v->camera.panX, -50);
    EXPECT_FLOAT_EQ(v->camera.panY, -30);
    EXPECT_TRUE(f.notices.Heard("selection"));
    // The node now sits in the middle of the frame, in the selected object's root red.
    EXPECT_TRUE(ColourNear(f.Frame(), PixelPos{kViewSize / 2.0 + 3, kViewSize / 2.0 + 3}, QColor(255, 0, 0), 0));

    // A double-click on empty ground clears the selection and both lists.
    f.notices.notices.clear();
    const QPoint empty(20, 20);
    Press(v, Qt::LeftButton, empty);
    Release(v, Qt::LeftButton, empty);
    DoubleClick(v, Qt::LeftButton, empty);
    Release(v, Qt::LeftButton, empty);
    EXPECT_EQ(v->CurrentSelection().selectedObject, 0);
    EXPECT_EQ(v->CurrentSelection().selectedNode, -1);
    EXPECT_EQ(f.notices.notices, std::vector<std::string>{"selection"});
}

TEST(ViewInput, KeyCShowsTheCrossWhileCollecting) {
    ViewFixture f(MapFile::Missing);
    PathView* v = f.view.get();
    EXPECT_EQ(v->cursor().shape(), Qt::ArrowCursor);
    Key(v, Qt::Key_C);
    EXPECT_EQ(v->Document().Connection().connectMode, 1);
    EXPECT_EQ(v->cursor().shape(), Qt::CrossCursor);
    Key(v, Qt::Key_C);
    EXPECT_EQ(v->Document().Connection().connectMode, 0);
    EXPECT_EQ(v->cursor().shape(), Qt::ArrowCursor);
}

TEST(ViewInput, ResizeSetsZoomBackAndKeepsThePan) {
    ViewFixture f(MapFile::Missing);
    PathView* v = f.view.get();
    v->camera = {40, -60, -123};
    v->resize(300, 200);
    v->grabFramebuffer();
    EXPECT_FLOAT_EQ(v->camera.zoom, -500);
    EXPECT_FLOAT_EQ(v->camera.panX, 40);
    EXPECT_FLOAT_EQ(v->camera.panY, -60);
    EXPECT_DOUBLE_EQ(v->aspectRatio, 1.5);
}

}  // namespace
}  // namespace vantrel::test
