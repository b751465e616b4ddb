// The modifier keys as the X server holds them and as they were when a mouse
// event happened, and the wheel turned with them: keys pressed for real
// through XTEST.
#include "view/key_state.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

#include <optional>
#include <vector>

#include "tests/view/box_drag_check.h"
#include "tests/view/view_fixture.h"

// X11 last: its macros (None, KeyPress, ...) would clash with the headers above.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace vantrel::test {
namespace {

constexpr KeySym kShiftL = XK_Shift_L;
constexpr KeySym kShiftR = XK_Shift_R;
constexpr KeySym kCtrlL = XK_Control_L;
constexpr KeySym kCtrlR = XK_Control_R;
// SetUp checks these keys and TearDown lets them go. A test that presses another key, such as Caps
// Lock, has to release it itself.
constexpr KeySym kAllKeys[] = {kShiftL, kShiftR, kCtrlL, kCtrlR};

// The display is borrowed from Qt, so the fake input and Qt's own events share one connection and
// nothing here closes it.
class XKeyboard : public testing::Test {
protected:
    void SetUp() override {
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        ASSERT_NE(x11, nullptr) << "run on the xcb platform";
        display_ = x11->display();
        ASSERT_NE(display_, nullptr);
        int event = 0, error = 0, major = 0, minor = 0;
        ASSERT_TRUE(XTestQueryExtension(display_, &event, &error, &major, &minor)) << "the X server lacks XTEST";
        // XKeysymToKeycode gives 0 for a keysym that no key carries. Checking here lets Send use
        // the keycode without a test of its own.
        for (KeySym sym : kAllKeys) ASSERT_NE(XKeysymToKeycode(display_, sym), 0) << "keysym " << sym << " unmapped";
    }

    void TearDown() override {
        // GoogleTest runs TearDown even after an ASSERT in SetUp has failed, so the display may
        // still be null.
        if (!display_) return;
        // Held keys live in the server, not in the test. One left down by a test that stopped at
        // an ASSERT would count in the next test.
        for (KeySym sym : kAllKeys) Send(sym, false);
    }

    // XSync returns once the server has processed the key, so CurrentModifierKeys can be read
    // straight after Press or Release without a wait. Its False argument keeps the queued events
    // for Qt to handle.
    void Send(KeySym sym, bool down) {
        XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, sym), down ? True : False, CurrentTime);
        XSync(display_, False);
    }
    void Press(KeySym sym) { Send(sym, true); }
    void Release(KeySym sym) { Send(sym, false); }

    Display* display_ = nullptr;
};

TEST_F(XKeyboard, ReadsTheServersKeyboard) {
    EXPECT_EQ(CurrentKeyStateSource(), KeyStateSource::X11Server);
}

TEST_F(XKeyboard, EveryCombinationOfTheFourKeysIsToldApart) {
    // The 16 masks run from no key held (0) to all four (15), one bit for each key.
    for (int mask = 0; mask < 16; ++mask) {
        SCOPED_TRACE(testing::Message() << "mask " << mask);
        const ModifierKeys want{(mask & 1) != 0, (mask & 2) != 0, (mask & 4) != 0, (mask & 8) != 0};
        if (want.leftShift) Press(kShiftL);
        if (want.rightShift) Press(kShiftR);
        if (want.leftCtrl) Press(kCtrlL);
        if (want.rightCtrl) Press(kCtrlR);

        const ModifierKeys got = CurrentModifierKeys();
        EXPECT_EQ(got.leftShift, want.leftShift);
        EXPECT_EQ(got.rightShift, want.rightShift);
        EXPECT_EQ(got.leftCtrl, want.leftCtrl);
        EXPECT_EQ(got.rightCtrl, want.rightCtrl);
        // Ctrl and Shift have to be on the same side: left Ctrl with right Shift gives false,
        // while all four keys together give true.
        EXPECT_EQ(got.CtrlShift(), (want.leftCtrl && want.leftShift) || (want.rightCtrl && want.rightShift));

        // All four are released whatever the mask pressed, so the next mask starts with nothing
        // held.
        for (KeySym sym : kAllKeys) Release(sym);
        const ModifierKeys none = CurrentModifierKeys();
        EXPECT_FALSE(none.Ctrl() || none.Shift()) << "a released key still counts";
    }
}

// Ctrl() and Shift() each accept either side, so CtrlShift() cannot be simply the two of them
// combined. This pair is where the results differ.
TEST_F(XKeyboard, LeftCtrlWithRightShiftIsNoCtrlShift) {
    Press(kCtrlL);
    Press(kShiftR);
    const ModifierKeys keys = CurrentModifierKeys();
    EXPECT_TRUE(keys.Ctrl());
    EXPECT_TRUE(keys.Shift());
    EXPECT_FALSE(keys.CtrlShift());
}

// Reads the keys inside its mouse handler, as the view does.
class KeyReadingWidget : public QWidget {
public:
    // Watching starts at construction, so it is in place before a test shows the widget or clicks
    // in it.
    KeyReadingWidget() { WatchModifierKeys(); }
    // Empty until a press is handled, which is how ClickIn tells that its click has arrived.
    std::optional<ModifierKeys> atPress;

protected:
    void mousePressEvent(QMouseEvent* event) override { atPress = ModifierKeysOf(*event); }
};

// A left click in the middle of the widget; the keys it was made with.
std::optional<ModifierKeys> ClickIn(Display* display, KeyReadingWidget& widget) {
    // Without the reset, the answer of an earlier click would end the wait below at once.
    widget.atPress.reset();
    // XTEST moves the pointer in screen coordinates, so the widget's middle has to be mapped
    // first.
    const QPoint centre = widget.mapToGlobal(QPoint(widget.width() / 2, widget.height() / 2));
    XTestFakeMotionEvent(display, -1, centre.x(), centre.y(), CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    // The release goes out with the press, so the button is not left down in the server even if
    // the press never reaches the widget.
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
    // The wait runs the event loop that delivers the press. Its result is dropped because a
    // timeout leaves atPress empty, which the callers assert on.
    static_cast<void>(QTest::qWaitFor([&] { return widget.atPress.has_value(); }, 5000));
    return widget.atPress;
}

// The widget cannot get a key event for the left Ctrl, which goes down before it is created.
// Counting key events alone would report only the Shift, so the click has to find both.
TEST_F(XKeyboard, AKeyHeldBeforeTheWindowHasTheFocusCounts) {
    Press(kCtrlL);  // no window of ours exists yet

    KeyReadingWidget widget;
    widget.setGeometry(50, 50, 200, 200);
    widget.show();
    widget.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&widget));

    Press(kShiftL);  // the second key while the window has the focus
    const std::optional<ModifierKeys> keys = ClickIn(display_, widget);
    ASSERT_TRUE(keys.has_value()) << "the press never arrived";

    EXPECT_TRUE(keys->leftCtrl);
    EXPECT_TRUE(keys->leftShift);
    EXPECT_FALSE(keys->rightCtrl);
    EXPECT_FALSE(keys->rightShift);
    EXPECT_TRUE(keys->CtrlShift());
}

// The opposite case: the right Ctrl comes up while the widget is hidden and gets no key event for
// it. A state built from key events alone would keep the key held for good.
TEST_F(XKeyboard, AKeyReleasedWhileTheWindowIsAwayNoLongerCounts) {
    KeyReadingWidget widget;
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    Press(kCtrlR);
    widget.hide();
    Release(kCtrlR);  // while no window of ours is shown
    widget.show();
    widget.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&widget));
    EXPECT_FALSE(CurrentModifierKeys().rightCtrl);

    // With the left Ctrl held now, the right one is not taken as held too.
    Press(kCtrlL);
    // An X button event has a single Ctrl bit for both sides. With the left Ctrl down that bit is
    // set, so it would seem to confirm a stale right Ctrl; the click shows that the sides are
    // still told apart.
    const std::optional<ModifierKeys> keys = ClickIn(display_, widget);
    ASSERT_TRUE(keys.has_value()) << "the press never arrived";
    EXPECT_TRUE(keys->leftCtrl);
    EXPECT_FALSE(keys->rightCtrl);
}

// Records the view's key code of every key press it gets.
class KeyCodeWidget : public QWidget {
public:
    // Keys with code 0 are recorded too, so the size counts every press, the modifiers' and lock
    // keys' included.
    std::vector<int> codes;

protected:
    void keyPressEvent(QKeyEvent* event) override { codes.push_back(MainKeyboardVirtualKey(*event)); }
};

TEST_F(XKeyboard, TheMainKeyboardsKeysWhateverShiftCtrlAndCapsLockSay) {
    const struct {
        const char* name;
        std::vector<KeySym> held;
        // This only picks a physical key, since Press turns it into a keycode. Shift with XK_1
        // presses the same key as XK_1 alone, although the resulting symbol differs.
        KeySym key;
        // 0 is expected for a key that MainKeyboardVirtualKey does not report.
        int code;
    } cases[] = {
        {"1", {}, XK_1, kKey1},
        {"Shift with 1 (an exclamation mark)", {kShiftL}, XK_1, kKey1},
        {"right Shift with 2", {kShiftR}, XK_2, kKey2},
        {"Ctrl with 3", {kCtrlL}, XK_3, kKey3},
        {"Ctrl and Shift with 3", {kCtrlR, kShiftR}, XK_3, kKey3},
        {"a", {}, XK_a, kKeyA},
        {"Shift with d", {kShiftL}, XK_d, kKeyD},
        {"Caps Lock with c", {XK_Caps_Lock}, XK_c, kKeyC},
        {"b is no key of ours", {}, XK_b, 0},
        {"4 is no key of ours", {kShiftL}, XK_4, 0},
        {"the keypad's 1", {}, XK_KP_1, 0},
        {"the keypad's 1 with Num Lock", {XK_Num_Lock}, XK_KP_1, 0},
    };
    KeyCodeWidget widget;
    widget.setGeometry(50, 50, 200, 200);
    widget.show();
    widget.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&widget));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(XKeysymToKeycode(display_, c.key), 0);
        // Each case counts its presses from zero, after the case before has waited for all of its
        // own.
        widget.codes.clear();
        // Lock keys go down and up first, and again afterwards to unlock.
        const bool lock = !c.held.empty() && (c.held[0] == XK_Caps_Lock || c.held[0] == XK_Num_Lock);
        if (lock) {
            Press(c.held[0]);
            Release(c.held[0]);
        } else {
            for (KeySym sym : c.held) Press(sym);
        }
        Press(c.key);
        Release(c.key);
        // The second press turns the lock off again, so the following cases do not run with Caps
        // Lock or Num Lock on.
        if (lock) {
            Press(c.held[0]);
            Release(c.held[0]);
        } else {
            for (KeySym sym : c.held) Release(sym);
        }
        // A lock case makes three presses: lock, key, lock, with the key at index 1. Right Ctrl
        // and right Shift with 3 also make three, but there the key is last, at index 2.
        const std::size_t presses = lock ? 3 : c.held.size() + 1;
        // Waits at most 200 times 10 ms, about two seconds, and stops as soon as enough presses
        // are in.
        for (int i = 0; i < 200 && widget.codes.size() < presses; ++i) QTest::qWait(10);
        // This has to stop the test on a mismatch, because the index below relies on the count.
        ASSERT_EQ(widget.codes.size(), presses);
        // The held keys come first; the key itself is the last press but one
        // when a lock key is toggled off after it.
        EXPECT_EQ(widget.codes[lock ? 1 : presses - 1], c.code);
    }
}

// Shift down, two clicks and Shift up reach the server in one go, so the
// Shift is up before the double-click is handled: it must still count.
TEST_F(XKeyboard, AShiftLetGoRightAfterADoubleClickStillMatchesUp) {
    ViewFixture f(MapFile::Missing);
    PathView* v = f.view.get();
    v->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(v));
    // Halfway between the two nodes set below at x 50 and 51, so that one pointer position can
    // pick both.
    const PixelPos at = f.At(50.5, 30);
    const QPoint local(static_cast<int>(at.x), static_cast<int>(at.y));
    const QPoint screen = v->mapToGlobal(local);
    XTestFakeMotionEvent(display_, -1, screen.x(), screen.y(), CurrentTime);
    XSync(display_, False);
    const KeyCode shift = XKeysymToKeycode(display_, kShiftL);

    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        // A successful match gives both nodes the same position, so every round has to set them
        // apart again and clear the selection and the pan.
        f.SetNode(1, 0, ObjectType::Car, 1, -1, 50, 30);
        f.SetNode(2, 0, ObjectType::Car, 1, -1, 51, 30);
        f.Select({0, -1});
        v->camera.panX = v->camera.panY = 0;
        const auto pick = v->PickNodes(local.x(), local.y());
        ASSERT_NE(pick.second, 0) << "both nodes must lie under the pointer";

        // These are raw requests, not Press and Release, which would wait for the server after
        // each step. Here they gather until the XFlush, and Qt handles none of them before the
        // wait below.
        XTestFakeKeyEvent(display_, shift, True, CurrentTime);
        for (int click = 0; click < 2; ++click) {
            XTestFakeButtonEvent(display_, 1, True, CurrentTime);
            XTestFakeButtonEvent(display_, 1, False, CurrentTime);
        }
        XTestFakeKeyEvent(display_, shift, False, CurrentTime);
        XFlush(display_);

        // References, so that the wait's condition sees the nodes change while the events are
        // handled.
        const PathNode& a = v->Network().objects[1].nodes[0];
        const PathNode& b = v->Network().objects[2].nodes[0];
        // None of the three conditions holds at the start (x is 50 and 51, no pan, nothing
        // selected). The last two are the wrong outcomes, which end the wait early instead of
        // using up its five seconds.
        static_cast<void>(QTest::qWaitFor(
            [&] { return a.x == b.x || v->camera.panX != 0 || v->CurrentSelection().selectedObject != 0; }, 5000));
        EXPECT_EQ(a.x, b.x) << "the nodes were not matched up";
        EXPECT_EQ(a.y, b.y);
        EXPECT_FLOAT_EQ(v->camera.panX, 0) << "selected and centred instead";
        EXPECT_EQ(v->CurrentSelection().selectedObject, 0);
        // The release is in before the next round presses Shift again.
        static_cast<void>(QTest::qWaitFor(
            [] { return !QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier); }, 2000));
    }
}

// The real wheel through the X server, with each modifier held: Qt hands
// Alt+wheel over as a horizontal wheel, which must zoom all the same.
TEST(ViewInput, WheelZoomsWhateverModifierIsHeld) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 ? x11->display() : nullptr;
    int event = 0, error = 0, major = 0, minor = 0;
    // Without an X11 display or XTEST this test is skipped, whereas the XKeyboard fixture fails.
    if (!display || !XTestQueryExtension(display, &event, &error, &major, &minor))
        GTEST_SKIP() << "needs the X server's XTest extension";
    ViewFixture f(MapFile::Missing);
    PathView* v = f.view.get();
    v->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(v));
    const QPoint centre = v->mapToGlobal(QPoint(kViewSize / 2, kViewSize / 2));
    // The server sends wheel buttons to the window under the pointer, so the pointer has to be
    // over the view first.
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
        // Every case starts from -500 again, and its four notches must add 100 altogether to reach
        // -400.
        v->camera.zoom = -500;
        for (KeySym sym : c.held) XTestFakeKeyEvent(display, XKeysymToKeycode(display, sym), True, CurrentTime);
        for (int notch = 0; notch < 4; ++notch) {
            XTestFakeButtonEvent(display, 4, True, CurrentTime);  // button 4: one notch away from the user
            XTestFakeButtonEvent(display, 4, False, CurrentTime);
        }
        // The keys come up in reverse order, before Qt has handled the wheel. The modifier
        // therefore reaches the view through the state each wheel event carries, not through a key
        // still held.
        for (auto it = c.held.rbegin(); it != c.held.rend(); ++it)
            XTestFakeKeyEvent(display, XKeysymToKeycode(display, *it), False, CurrentTime);
        XSync(display, False);
        static_cast<void>(QTest::qWaitFor([v] { return v->camera.zoom == -400.0f; }, 5000));  // the checks below say what is wrong
        EXPECT_FLOAT_EQ(v->camera.zoom, -400);
    }
}

TEST(ViewInput, ShiftDragBoxesNodesThatDeleteAndEscAct) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 ? x11->display() : nullptr;
    int event = 0, error = 0, major = 0, minor = 0;
    if (!display || !XTestQueryExtension(display, &event, &error, &major, &minor))
        GTEST_SKIP() << "needs the X server's XTest extension";
    // The shared check decides where to drag and what to expect; this function only performs the
    // drag, between two points in screen coordinates.
    CheckShiftDragBoxesNodesThatDeleteAndEscAct([display](QPoint from, QPoint to) {
        const KeyCode shift = XKeysymToKeycode(display, XK_Shift_L);
        XTestFakeMotionEvent(display, -1, from.x(), from.y(), CurrentTime);
        // Shift goes down before the button and comes up after it, so both the press and the
        // release of the drag carry it.
        XTestFakeKeyEvent(display, shift, True, CurrentTime);
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        // A stop halfway gives the drag a move before its end: from (100, 100) to (300, 200) it
        // passes (200, 150).
        XTestFakeMotionEvent(display, -1, (from.x() + to.x()) / 2, (from.y() + to.y()) / 2, CurrentTime);
        XTestFakeMotionEvent(display, -1, to.x(), to.y(), CurrentTime);
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
        XTestFakeKeyEvent(display, shift, False, CurrentTime);
        XSync(display, False);
    });
}

}  // namespace
}  // namespace vantrel::test
