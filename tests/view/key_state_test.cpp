// The modifier keys as the system holds them and as they were when a mouse
// event happened, and the wheel turned with them: keys, clicks and the wheel
// sent for real, as a keyboard and a mouse send them, through each system's
// key injector (the X server's XTEST, Windows' SendInput).
#include "view/key_state.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <optional>
#include <vector>

#include "tests/view/box_drag_check.h"
#include "tests/view/key_injector.h"
#include "tests/view/view_fixture.h"

namespace vantrel::test {
namespace {

bool HasRightShift(const std::vector<Key>& keys) {
    return std::find(keys.begin(), keys.end(), Key::RightShift) != keys.end();
}

// Where the key state is this thread's (Windows), the keys must reach a shown,
// active window of ours: the fixture keeps one. Where it is the keyboard's own
// (the X server), no window is shown before a case shows its own.
class Keyboard : public testing::Test {
protected:
    void SetUp() override {
        const std::string why = injector::Unavailable();
        if (!why.empty()) GTEST_SKIP() << why;
        if (injector::KeysWithoutOurWindow()) return;
        window.setGeometry(50, 50, 200, 200);
        ASSERT_TRUE(injector::TakeKeyboard(window)) << "the keyboard never reached the test's window";
    }

    void TearDown() override {
        for (Key key : kModifierKeys) {
            if (injector::Held(key)) injector::Release(key);
        }
    }

    static void Press(Key key) { ASSERT_TRUE(injector::Press(key)) << "the key never went down"; }
    static void Release(Key key) { ASSERT_TRUE(injector::Release(key)) << "the key never came up"; }
    // Sends `keys` down, then `between`, then the keys up in reverse, in one go.
    static void Chord(const std::vector<Key>& keys, const std::vector<Input>& between) {
        std::vector<Input> inputs;
        for (Key key : keys) inputs.push_back(Input::Down(key));
        inputs.insert(inputs.end(), between.begin(), between.end());
        for (auto it = keys.rbegin(); it != keys.rend(); ++it) inputs.push_back(Input::Up(*it));
        ASSERT_TRUE(injector::Send(inputs));
    }
    static void WaitForModifiersUp() {
        static_cast<void>(QTest::qWaitFor([] {
            return !QGuiApplication::queryKeyboardModifiers().testAnyFlags(Qt::ShiftModifier | Qt::ControlModifier |
                                                                          Qt::AltModifier);
        }, 2000));
    }

    QWidget window;
};

TEST_F(Keyboard, ReadsTheSystemsKeyboard) {
    EXPECT_EQ(CurrentKeyStateSource(), injector::Source());
}

TEST_F(Keyboard, EveryCombinationOfTheFourKeysIsToldApart) {
    for (int mask = 0; mask < 16; ++mask) {
        SCOPED_TRACE(testing::Message() << "mask " << mask);
        const ModifierKeys want{(mask & 1) != 0, (mask & 2) != 0, (mask & 4) != 0, (mask & 8) != 0};
        if (want.rightShift && !injector::RightShiftTold()) continue;
        if (want.leftShift) Press(Key::LeftShift);
        if (want.rightShift) Press(Key::RightShift);
        if (want.leftCtrl) Press(Key::LeftCtrl);
        if (want.rightCtrl) Press(Key::RightCtrl);

        const ModifierKeys got = CurrentModifierKeys();
        EXPECT_EQ(got.leftShift, want.leftShift);
        EXPECT_EQ(got.rightShift, want.rightShift);
        EXPECT_EQ(got.leftCtrl, want.leftCtrl);
        EXPECT_EQ(got.rightCtrl, want.rightCtrl);
        EXPECT_EQ(got.CtrlShift(), (want.leftCtrl && want.leftShift) || (want.rightCtrl && want.rightShift));

        for (Key key : kModifierKeys) {
            if (injector::Held(key)) Release(key);
        }
        const ModifierKeys none = CurrentModifierKeys();
        EXPECT_FALSE(none.Ctrl() || none.Shift()) << "a released key still counts";
    }
}

TEST_F(Keyboard, LeftCtrlWithRightShiftIsNoCtrlShift) {
    if (!injector::RightShiftTold()) GTEST_SKIP() << "this system takes an injected right Shift as the left one";
    Press(Key::LeftCtrl);
    Press(Key::RightShift);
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
std::optional<ModifierKeys> ClickIn(KeyReadingWidget& widget) {
    widget.atPress.reset();
    const QPoint centre = widget.mapToGlobal(QPoint(widget.width() / 2, widget.height() / 2));
    if (!injector::Send({Input::MoveTo(centre), Input::Button(true), Input::Button(false)})) return std::nullopt;
    static_cast<void>(QTest::qWaitFor([&] { return widget.atPress.has_value(); }, 5000));
    return widget.atPress;
}

TEST_F(Keyboard, AKeyHeldBeforeTheWindowHasTheFocusCounts) {
    if (!injector::KeysWithoutOurWindow()) GTEST_SKIP() << "this system's keys reach only a window of ours";
    Press(Key::LeftCtrl);  // no window of ours exists yet

    KeyReadingWidget widget;
    widget.setGeometry(50, 50, 200, 200);
    ASSERT_TRUE(injector::TakeKeyboard(widget));

    Press(Key::LeftShift);  // the second key while the window has the focus
    const std::optional<ModifierKeys> keys = ClickIn(widget);
    ASSERT_TRUE(keys.has_value()) << "the press never arrived";

    EXPECT_TRUE(keys->leftCtrl);
    EXPECT_TRUE(keys->leftShift);
    EXPECT_FALSE(keys->rightCtrl);
    EXPECT_FALSE(keys->rightShift);
    EXPECT_TRUE(keys->CtrlShift());
}

TEST_F(Keyboard, AKeyReleasedWhileTheWindowIsAwayNoLongerCounts) {
    if (!injector::KeysWithoutOurWindow()) GTEST_SKIP() << "this system's keys reach only a window of ours";
    KeyReadingWidget widget;
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    Press(Key::RightCtrl);
    widget.hide();
    Release(Key::RightCtrl);  // while no window of ours is shown
    ASSERT_TRUE(injector::TakeKeyboard(widget));
    EXPECT_FALSE(CurrentModifierKeys().rightCtrl);

    // With the left Ctrl held now, the right one is not taken as held too.
    Press(Key::LeftCtrl);
    const std::optional<ModifierKeys> keys = ClickIn(widget);
    ASSERT_TRUE(keys.has_value()) << "the press never arrived";
    EXPECT_TRUE(keys->leftCtrl);
    EXPECT_FALSE(keys->rightCtrl);
}

// The keys go down, the button is clicked and the keys come up in one go:
// when the press is handled the keys' release may still wait behind it, and
// the keys must count as held.
TEST_F(Keyboard, KeysLetGoRightAfterAClickCountAsTheyWereAtTheClick) {
    const struct {
        const char* name;
        std::vector<Key> held;
        bool ctrlShift;
    } cases[] = {
        {"left Ctrl and left Shift", {Key::LeftCtrl, Key::LeftShift}, true},
        {"right Ctrl and right Shift", {Key::RightCtrl, Key::RightShift}, true},
        {"left Ctrl and right Shift", {Key::LeftCtrl, Key::RightShift}, false},
    };
    KeyReadingWidget widget;
    widget.setGeometry(300, 50, 200, 200);
    ASSERT_TRUE(injector::TakeKeyboard(widget));
    const QPoint centre = widget.mapToGlobal(QPoint(100, 100));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (HasRightShift(c.held) && !injector::RightShiftTold()) continue;
        widget.atPress.reset();
        Chord(c.held, {Input::MoveTo(centre), Input::Button(true), Input::Button(false)});
        static_cast<void>(QTest::qWaitFor([&] { return widget.atPress.has_value(); }, 5000));
        ASSERT_TRUE(widget.atPress.has_value()) << "the press never arrived";
        const ModifierKeys& keys = *widget.atPress;
        const auto wanted = [&](Key key) { return std::find(c.held.begin(), c.held.end(), key) != c.held.end(); };
        EXPECT_EQ(keys.leftShift, wanted(Key::LeftShift));
        EXPECT_EQ(keys.rightShift, wanted(Key::RightShift));
        EXPECT_EQ(keys.leftCtrl, wanted(Key::LeftCtrl));
        EXPECT_EQ(keys.rightCtrl, wanted(Key::RightCtrl));
        EXPECT_EQ(keys.CtrlShift(), c.ctrlShift);
        WaitForModifiersUp();
    }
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

TEST_F(Keyboard, TheMainKeyboardsKeysWhateverShiftCtrlAndTheLockKeysSay) {
    const struct {
        const char* name;
        std::vector<Key> held;
        Key key;
        int code;
    } cases[] = {
        {"1", {}, Key::One, kKey1},
        {"Shift with 1 (an exclamation mark)", {Key::LeftShift}, Key::One, kKey1},
        {"right Shift with 2", {Key::RightShift}, Key::Two, kKey2},
        {"Ctrl with 3", {Key::LeftCtrl}, Key::Three, kKey3},
        {"Ctrl and Shift with 3", {Key::RightCtrl, Key::RightShift}, Key::Three, kKey3},
        {"a", {}, Key::A, kKeyA},
        {"Shift with d", {Key::LeftShift}, Key::D, kKeyD},
        {"Caps Lock with c", {Key::CapsLock}, Key::C, kKeyC},
        {"b is no key of ours", {}, Key::B, 0},
        {"4 is no key of ours", {Key::LeftShift}, Key::Four, 0},
        {"the keypad's 1", {}, Key::KeypadOne, 0},
        {"the keypad's 1 with Num Lock", {Key::NumLock}, Key::KeypadOne, 0},
    };
    KeyCodeWidget widget;
    widget.setGeometry(300, 50, 200, 200);
    ASSERT_TRUE(injector::TakeKeyboard(widget));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        widget.codes.clear();
        // A lock key goes down and up first, and again afterwards to unlock.
        const bool lock = !c.held.empty() && (c.held[0] == Key::CapsLock || c.held[0] == Key::NumLock);
        const std::vector<Input> stroke{Input::Down(c.key), Input::Up(c.key)};
        if (lock) {
            const std::vector<Input> toggle{Input::Down(c.held[0]), Input::Up(c.held[0])};
            std::vector<Input> inputs = toggle;
            inputs.insert(inputs.end(), stroke.begin(), stroke.end());
            inputs.insert(inputs.end(), toggle.begin(), toggle.end());
            ASSERT_TRUE(injector::Send(inputs));
        } else {
            Chord(c.held, stroke);
        }
        const std::size_t presses = lock ? 3 : c.held.size() + 1;
        for (int i = 0; i < 200 && widget.codes.size() < presses; ++i) QTest::qWait(10);
        ASSERT_EQ(widget.codes.size(), presses);
        // The held keys come first; the key itself is the last press but one
        // when a lock key is toggled off after it.
        EXPECT_EQ(widget.codes[lock ? 1 : presses - 1], c.code);
        EXPECT_FALSE(injector::LockOn(Key::CapsLock)) << "Caps Lock left on";
        EXPECT_FALSE(injector::LockOn(Key::NumLock)) << "Num Lock left on";
    }
}

// Shift down, two clicks and Shift up reach the system in one go, so the
// Shift is up before the double-click is handled: it must still count.
TEST_F(Keyboard, AShiftLetGoRightAfterADoubleClickStillMatchesUp) {
    ViewFixture f(MapFile::Missing);
    PathView* v = f.view.get();
    ASSERT_TRUE(injector::TakeKeyboard(*v));
    const PixelPos at = f.At(50.5, 30);
    const QPoint local(static_cast<int>(at.x), static_cast<int>(at.y));
    const QPoint screen = v->mapToGlobal(local);

    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        f.SetNode(1, 0, ObjectType::Car, 1, -1, 50, 30);
        f.SetNode(2, 0, ObjectType::Car, 1, -1, 51, 30);
        f.Select({0, -1});
        v->camera.panX = v->camera.panY = 0;
        const auto pick = v->PickNodes(local.x(), local.y());
        ASSERT_NE(pick.second, 0) << "both nodes must lie under the pointer";

        Chord({Key::LeftShift}, {Input::MoveTo(screen), Input::Button(true), Input::Button(false),
                                 Input::Button(true), Input::Button(false)});

        const PathNode& a = v->Network().objects[1].nodes[0];
        const PathNode& b = v->Network().objects[2].nodes[0];
        static_cast<void>(QTest::qWaitFor(
            [&] { return a.x == b.x || v->camera.panX != 0 || v->CurrentSelection().selectedObject != 0; }, 5000));
        EXPECT_EQ(a.x, b.x) << "the nodes were not matched up";
        EXPECT_EQ(a.y, b.y);
        EXPECT_FLOAT_EQ(v->camera.panX, 0) << "selected and centred instead";
        EXPECT_EQ(v->CurrentSelection().selectedObject, 0);
        // The release is in before the next round presses Shift again.
        WaitForModifiersUp();
    }
}

// The real wheel with each modifier held: Qt hands Alt+wheel over as a
// horizontal wheel, which must zoom all the same.
TEST_F(Keyboard, WheelZoomsWhateverModifierIsHeld) {
    ViewFixture f(MapFile::Missing);
    PathView* v = f.view.get();
    ASSERT_TRUE(injector::TakeKeyboard(*v));
    const QPoint centre = v->mapToGlobal(QPoint(kViewSize / 2, kViewSize / 2));

    const struct {
        const char* name;
        std::vector<Key> held;
    } cases[] = {
        {"no modifier", {}},
        {"Shift", {Key::LeftShift}},
        {"Ctrl", {Key::LeftCtrl}},
        {"Ctrl and Shift", {Key::LeftCtrl, Key::LeftShift}},
        {"Alt", {Key::LeftAlt}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        v->camera.zoom = -500;
        Chord(c.held, {Input::MoveTo(centre), Input::Notch(), Input::Notch(), Input::Notch(), Input::Notch()});
        static_cast<void>(QTest::qWaitFor([v] { return v->camera.zoom == -400.0f; }, 5000));
        EXPECT_FLOAT_EQ(v->camera.zoom, -400);
        // Alt's release alone would open the window menu: the keys are up before the next case.
        WaitForModifiersUp();
    }
}

TEST(ViewInput, ShiftDragBoxesNodesThatDeleteAndEscAct) {
    const std::string why = injector::Unavailable();
    if (!why.empty()) GTEST_SKIP() << why;
    CheckShiftDragBoxesNodesThatDeleteAndEscAct([](QPoint from, QPoint to) {
        ASSERT_TRUE(injector::Send({Input::MoveTo(from), Input::Down(Key::LeftShift), Input::Button(true),
                                    Input::MoveTo((from + to) / 2), Input::MoveTo(to), Input::Button(false),
                                    Input::Up(Key::LeftShift)}));
    });
}

}  // namespace
}  // namespace vantrel::test
