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

#include "tests/view/view_fixture.h"

// X11 last: its macros (None, KeyPress, ...) would clash with the headers above.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#undef KeyPress  // QEvent's names below
#undef KeyRelease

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

// scanCode 0 sends a synthetic event without a native key; X11 key codes
// otherwise (10 is the main keyboard's 1, 87 the keypad's 1).
void Key(QWidget* w, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool autoRepeat = false,
         quint32 scanCode = 0) {
    QKeyEvent event(QEvent::KeyPress, key, modifiers, scanCode, 0, 0, QString(), autoRepeat);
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

// The real wheel through the X server, with each modifier held: Qt hands
// Alt+wheel over as a horizontal wheel, which must zoom all the same.
TEST(ViewInput, WheelZoomsWhateverModifierIsHeld) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 ? x11->display() : nullptr;
    int event = 0, error = 0, major = 0, minor = 0;
    if (!display || !XTestQueryExtension(display, &event, &error, &major, &minor))
        GTEST_SKIP() << "needs the X server's XTest extension";
    ViewFixture f(MapFile::Missing);
    PathView* v = f.view.get();
    v->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(v));
    const QPoint centre = v->mapToGlobal(QPoint(kViewSize / 2, kViewSize / 2));
    XTestFakeMotionEvent(display, -1, centre.x(), centre.y(), CurrentTime);
    XSync(display, False);

    const struct {
        const char* name;
        std::vector<KeySym> held;
    } cases[] = {
        {"no modifier", {}},
        {"Shift", {XK_Shift_L}},
        {"Ctrl", {XK_Control_L}},
        {"Ctrl and Shift", {XK_Control_L, XK_Shift_L}},
        {"Alt", {XK_Alt_L}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        v->camera.zoom = -500;
        for (KeySym sym : c.held) XTestFakeKeyEvent(display, XKeysymToKeycode(display, sym), True, CurrentTime);
        for (int notch = 0; notch < 4; ++notch) {
            XTestFakeButtonEvent(display, 4, True, CurrentTime);  // button 4: one notch away from the user
            XTestFakeButtonEvent(display, 4, False, CurrentTime);
        }
        for (auto it = c.held.rbegin(); it != c.held.rend(); ++it)
            XTestFakeKeyEvent(display, XKeysymToKeycode(display, *it), False, CurrentTime);
        XSync(display, False);
        static_cast<void>(QTest::qWaitFor([v] { return v->camera.zoom == -400.0f; }, 5000));  // the checks below say what is wrong
        EXPECT_FLOAT_EQ(v->camera.zoom, -400);
    }
}

TEST(ViewInput, CreationKeys) {
    const struct {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        bool autoRepeat;
        int objects;
        ObjectType type;
        quint32 scanCode = 0;
    } cases[] = {
        {"1 makes a Car", Qt::Key_1, Qt::NoModifier, false, 1, ObjectType::Car},
        {"2 makes a Ped", Qt::Key_2, Qt::NoModifier, false, 1, ObjectType::Ped},
        {"3 makes a Boat", Qt::Key_3, Qt::NoModifier, false, 1, ObjectType::Boat},
        {"1 with Shift still makes a Car", Qt::Key_Exclam, Qt::ShiftModifier, false, 1, ObjectType::Car, 10},
        {"an auto-repeated key-down makes one too", Qt::Key_1, Qt::NoModifier, true, 1, ObjectType::Car},
        {"keypad 1 is another key", Qt::Key_1, Qt::KeypadModifier, false, 0, ObjectType::Car, 87},
        {"keypad 3 is another key", Qt::Key_3, Qt::KeypadModifier, false, 0, ObjectType::Car},
    };
    for (const auto& c : cases) {
        ViewFixture f(MapFile::Missing);
        PathView* v = f.view.get();
        Move(v, Qt::NoButton, {300, 100});
        Key(v, c.key, c.modifiers, c.autoRepeat, c.scanCode);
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

namespace vantrel::test {
namespace {

// Shift + left drag through the X server boxes nodes, which the picture then
// rings in the set's colour; Tab steps through the nodes under the pointer;
// Delete deletes the set's nodes as one step and Esc empties the set.
TEST(ViewInput, ShiftDragBoxesNodesThatDeleteAndEscAct) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 ? x11->display() : nullptr;
    int event = 0, error = 0, major = 0, minor = 0;
    if (!display || !XTestQueryExtension(display, &event, &error, &major, &minor))
        GTEST_SKIP() << "needs the X server's XTest extension";
    ViewFixture f(MapFile::Missing);
    PathView* v = f.view.get();
    // Two car objects of two nodes; the second one's first node lies on the first one's last.
    f.SetNode(1, 0, ObjectType::Car, 1, -1, -60, 0);
    f.SetNode(1, 1, ObjectType::Car, 1, 0, -20, 0);
    f.SetNode(2, 0, ObjectType::Car, 1, -1, -20, 0);
    f.SetNode(2, 1, ObjectType::Car, 1, 0, 60, 0);
    v->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(v));

    const QPoint from = v->mapToGlobal(Pixel(f, -80, 20)), to = v->mapToGlobal(Pixel(f, 0, -20));
    const KeyCode shift = XKeysymToKeycode(display, XK_Shift_L);
    XTestFakeMotionEvent(display, -1, from.x(), from.y(), CurrentTime);
    XTestFakeKeyEvent(display, shift, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeMotionEvent(display, -1, (from.x() + to.x()) / 2, (from.y() + to.y()) / 2, CurrentTime);
    XTestFakeMotionEvent(display, -1, to.x(), to.y(), CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XTestFakeKeyEvent(display, shift, False, CurrentTime);
    XSync(display, False);
    const std::vector<NodeRef> boxed = {MakeNodeRef(1, 0), MakeNodeRef(1, 1), MakeNodeRef(2, 0)};
    static_cast<void>(QTest::qWaitFor([&] { return f.document.SelectedNodes().Refs() == boxed; }, 5000));
    EXPECT_EQ(f.document.SelectedNodes().Refs(), boxed);
    EXPECT_FLOAT_EQ(v->camera.panX, 0) << "no pan";

    // The ring of the first node, 9 pixels to its right.
    const QImage frame = v->grabFramebuffer();
    const QPoint node = Pixel(f, -60, 0);
    int ringPixels = 0;
    for (int dx = 7; dx <= 11; ++dx) {
        const QColor seen = frame.pixelColor(node.x() + dx, node.y());
        ringPixels += seen.red() > 120 && seen.red() < 190 && seen.green() < 80 && seen.blue() > 220;
    }
    EXPECT_GT(ringPixels, 0) << "the set's ring around a boxed node";

    // Tab at the shared point takes object 1's node 1, then object 2's node 0.
    Move(v, Qt::NoButton, Pixel(f, -20, 0));
    Key(v, Qt::Key_Tab);
    EXPECT_EQ(MakeNodeRef(f.Sel().selectedObject, f.Sel().selectedNode), MakeNodeRef(1, 1));
    Key(v, Qt::Key_Tab);
    EXPECT_EQ(MakeNodeRef(f.Sel().selectedObject, f.Sel().selectedNode), MakeNodeRef(2, 0));

    const std::size_t steps = f.document.UndoHistory().Size();
    Key(v, Qt::Key_Delete);
    EXPECT_EQ(f.document.UndoHistory().Size(), steps + 1);
    EXPECT_EQ(f.Net().objects[1].nodes[0].kind, 0) << "object 1 lost both nodes";
    EXPECT_EQ(f.Net().objects[2].nodes[0].x, 60) << "object 2 keeps its unboxed node";
    EXPECT_TRUE(f.document.SelectedNodes().Empty());

    f.document.SetSelectedNodes(NodeSet({MakeNodeRef(2, 0)}));
    Key(v, Qt::Key_Escape);
    EXPECT_TRUE(f.document.SelectedNodes().Empty());
}

}  // namespace
}  // namespace vantrel::test
