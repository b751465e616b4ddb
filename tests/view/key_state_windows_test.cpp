// The modifier keys as Windows holds them for this thread's messages, and as
// they were when a mouse message came: keys and the wheel sent for real
// through SendInput, as the keyboard driver sends them.
#include "view/key_state.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include "tests/support/windows_input.h"
#include "tests/view/box_drag_check.h"
#include "tests/view/view_fixture.h"

namespace vantrel::test {
namespace {

constexpr WORD kAllKeys[] = {VK_LSHIFT, VK_RSHIFT, VK_LCONTROL, VK_RCONTROL};

void Send(std::vector<INPUT> inputs) { ASSERT_TRUE(SendInputs(std::move(inputs))); }

bool Held(WORD key) { return (GetKeyState(key) & 0x8000) != 0; }

// GetKeyState changes as this thread takes the key messages: the keys go to
// a shown, active window of ours, and the test waits for the messages.
class WindowsKeyboard : public testing::Test {
protected:
    void SetUp() override {
        window.setGeometry(50, 50, 200, 200);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // The keyboard's input goes to the foreground window.
        const HWND handle = reinterpret_cast<HWND>(window.winId());
        ASSERT_TRUE(QTest::qWaitFor([handle] { return GetForegroundWindow() == handle; }, 5000));
        // Right after a window changes, wine may hand a first key to the one
        // that went: a Shift goes down and up until this thread sees it.
        bool seen = false;
        for (int attempt = 0; attempt < 20 && !seen; ++attempt) {
            Send({KeyInput(VK_LSHIFT, true)});
            seen = QTest::qWaitFor([] { return Held(VK_LSHIFT); }, 250);
            Send({KeyInput(VK_LSHIFT, false)});
            static_cast<void>(QTest::qWaitFor([] { return !Held(VK_LSHIFT); }, 1000));
        }
        ASSERT_TRUE(seen) << "the keyboard never reached the test's window";
    }

    void TearDown() override {
        for (WORD key : kAllKeys)
            if (Held(key)) Key(key, false);
    }

    void Key(WORD key, bool down) {
        Send({KeyInput(key, down)});
        static_cast<void>(QTest::qWaitFor([&] { return Held(key) == down; }, 5000));
        ASSERT_EQ(Held(key), down) << "key " << key << " never arrived";
    }
    void Press(WORD key) { Key(key, true); }
    void Release(WORD key) { Key(key, false); }

    // Wine takes an injected right Shift as the left one (a real keyboard's
    // reaches it through the X server); where the system does, the cases of
    // the right Shift are left out.
    bool RightShiftTold() {
        static const bool told = [] {
            Send({KeyInput(VK_RSHIFT, true)});
            static_cast<void>(QTest::qWaitFor([] { return Held(VK_SHIFT); }, 5000));
            const bool right = Held(VK_RSHIFT) && !Held(VK_LSHIFT);
            Send({KeyInput(VK_RSHIFT, false), KeyInput(VK_LSHIFT, false)});
            static_cast<void>(QTest::qWaitFor([] { return !Held(VK_SHIFT); }, 5000));
            return right;
        }();
        static bool said = false;
        if (!told && !said) std::printf("note: this system takes an injected right Shift as the left one\n");
        said = true;
        return told;
    }

    QWidget window;
};

TEST_F(WindowsKeyboard, ReadsWindowsKeyState) {
    EXPECT_EQ(CurrentKeyStateSource(), KeyStateSource::Windows);
}

TEST_F(WindowsKeyboard, EveryCombinationOfTheFourKeysIsToldApart) {
    for (int mask = 0; mask < 16; ++mask) {
        SCOPED_TRACE(testing::Message() << "mask " << mask);
        const ModifierKeys want{(mask & 1) != 0, (mask & 2) != 0, (mask & 4) != 0, (mask & 8) != 0};
        if (want.rightShift && !RightShiftTold()) continue;
        if (want.leftShift) Press(VK_LSHIFT);
        if (want.rightShift) Press(VK_RSHIFT);
        if (want.leftCtrl) Press(VK_LCONTROL);
        if (want.rightCtrl) Press(VK_RCONTROL);

        const ModifierKeys got = CurrentModifierKeys();
        EXPECT_EQ(got.leftShift, want.leftShift);
        EXPECT_EQ(got.rightShift, want.rightShift);
        EXPECT_EQ(got.leftCtrl, want.leftCtrl);
        EXPECT_EQ(got.rightCtrl, want.rightCtrl);
        EXPECT_EQ(got.CtrlShift(), (want.leftCtrl && want.leftShift) || (want.rightCtrl && want.rightShift));

        for (WORD key : kAllKeys)
            if (Held(key)) Release(key);
        const ModifierKeys none = CurrentModifierKeys();
        EXPECT_FALSE(none.Ctrl() || none.Shift()) << "a released key still counts";
    }
}

TEST_F(WindowsKeyboard, LeftCtrlWithRightShiftIsNoCtrlShift) {
    if (!RightShiftTold()) GTEST_SKIP() << "this system takes an injected right Shift as the left one";
    Press(VK_LCONTROL);
    Press(VK_RSHIFT);
    const ModifierKeys keys = CurrentModifierKeys();
    EXPECT_TRUE(keys.Ctrl());
    EXPECT_TRUE(keys.Shift());
    EXPECT_FALSE(keys.CtrlShift());
}

// Reads the keys inside its mouse handler, as the view does.
class KeyReadingWidget : public QWidget {
public:
    KeyReadingWidget() { WatchModifierKeys(); }
    std::optional<ModifierKeys> atPress;

protected:
    void mousePressEvent(QMouseEvent* event) override { atPress = ModifierKeysOf(*event); }
};

// The keys go down, the button is clicked and the keys come up in one go:
// when the press is handled the keys' release is still waiting behind it,
// and the keys must count as held.
TEST_F(WindowsKeyboard, KeysLetGoRightAfterAClickCountAsTheyWereAtTheClick) {
    const struct {
        const char* name;
        std::vector<WORD> held;
        bool ctrlShift;
    } cases[] = {
        {"left Ctrl and left Shift", {VK_LCONTROL, VK_LSHIFT}, true},
        {"right Ctrl and right Shift", {VK_RCONTROL, VK_RSHIFT}, true},
        {"left Ctrl and right Shift", {VK_LCONTROL, VK_RSHIFT}, false},
    };
    KeyReadingWidget widget;
    widget.setGeometry(300, 50, 200, 200);
    widget.show();
    widget.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&widget));
    const QPoint centre = widget.mapToGlobal(QPoint(100, 100));
    SetCursorPos(centre.x(), centre.y());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::find(c.held.begin(), c.held.end(), VK_RSHIFT) != c.held.end() && !RightShiftTold()) continue;
        widget.atPress.reset();
        std::vector<INPUT> inputs;
        for (WORD key : c.held) inputs.push_back(KeyInput(key, true));
        inputs.push_back(MouseInput(MOUSEEVENTF_LEFTDOWN));
        inputs.push_back(MouseInput(MOUSEEVENTF_LEFTUP));
        for (auto it = c.held.rbegin(); it != c.held.rend(); ++it) inputs.push_back(KeyInput(*it, false));
        Send(inputs);
        static_cast<void>(QTest::qWaitFor([&] { return widget.atPress.has_value(); }, 5000));
        ASSERT_TRUE(widget.atPress.has_value()) << "the press never arrived";
        const ModifierKeys& keys = *widget.atPress;
        for (WORD key : kAllKeys) {
            const bool wanted = std::find(c.held.begin(), c.held.end(), key) != c.held.end();
            const bool got = key == VK_LSHIFT ? keys.leftShift
                             : key == VK_RSHIFT ? keys.rightShift
                             : key == VK_LCONTROL ? keys.leftCtrl
                                                  : keys.rightCtrl;
            EXPECT_EQ(got, wanted) << "key " << key;
        }
        EXPECT_EQ(keys.CtrlShift(), c.ctrlShift);
        static_cast<void>(QTest::qWaitFor([] { return !Held(VK_SHIFT) && !Held(VK_CONTROL); }, 2000));
    }
}

// Records the view's key code of every key press it gets.
class KeyCodeWidget : public QWidget {
public:
    std::vector<int> codes;

protected:
    void keyPressEvent(QKeyEvent* event) override { codes.push_back(MainKeyboardVirtualKey(*event)); }
};

TEST_F(WindowsKeyboard, TheMainKeyboardsKeysWhateverShiftCtrlAndTheLockKeysSay) {
    const struct {
        const char* name;
        std::vector<WORD> held;
        WORD key;
        int code;
    } cases[] = {
        {"1", {}, '1', kKey1},
        {"Shift with 1 (an exclamation mark)", {VK_LSHIFT}, '1', kKey1},
        {"right Shift with 2", {VK_RSHIFT}, '2', kKey2},
        {"Ctrl with 3", {VK_LCONTROL}, '3', kKey3},
        {"Ctrl and Shift with 3", {VK_RCONTROL, VK_RSHIFT}, '3', kKey3},
        {"a", {}, 'A', kKeyA},
        {"Shift with d", {VK_LSHIFT}, 'D', kKeyD},
        {"Caps Lock with c", {VK_CAPITAL}, 'C', kKeyC},
        {"b is no key of ours", {}, 'B', 0},
        {"4 is no key of ours", {VK_LSHIFT}, '4', 0},
        {"the keypad's 1 with Num Lock", {VK_NUMLOCK}, VK_NUMPAD1, 0},
    };
    KeyCodeWidget widget;
    widget.setGeometry(300, 50, 200, 200);
    widget.show();
    widget.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&widget));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        widget.codes.clear();
        // A lock key goes down and up first, and again afterwards to unlock.
        const bool lock = !c.held.empty() && (c.held[0] == VK_CAPITAL || c.held[0] == VK_NUMLOCK);
        std::vector<INPUT> inputs;
        if (lock) {
            inputs.push_back(KeyInput(c.held[0], true));
            inputs.push_back(KeyInput(c.held[0], false));
        } else {
            for (WORD key : c.held) inputs.push_back(KeyInput(key, true));
        }
        inputs.push_back(KeyInput(c.key, true));
        inputs.push_back(KeyInput(c.key, false));
        if (lock) {
            inputs.push_back(KeyInput(c.held[0], true));
            inputs.push_back(KeyInput(c.held[0], false));
        } else {
            for (auto it = c.held.rbegin(); it != c.held.rend(); ++it) inputs.push_back(KeyInput(*it, false));
        }
        Send(inputs);
        const std::size_t presses = lock ? 3 : c.held.size() + 1;
        for (int i = 0; i < 200 && widget.codes.size() < presses; ++i) QTest::qWait(10);
        ASSERT_EQ(widget.codes.size(), presses);
        EXPECT_EQ(widget.codes[lock ? 1 : presses - 1], c.code);
        EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 0) << "Caps Lock left on";
        EXPECT_EQ(GetKeyState(VK_NUMLOCK) & 1, 0) << "Num Lock left on";
    }
}

// The real wheel with each modifier held: Qt hands Alt+wheel over as a
// horizontal wheel, which must zoom all the same.
TEST_F(WindowsKeyboard, WheelZoomsWhateverModifierIsHeld) {
    ViewFixture f(MapFile::Missing);
    PathView* v = f.view.get();
    v->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(v));
    const QPoint centre = v->mapToGlobal(QPoint(kViewSize / 2, kViewSize / 2));
    SetCursorPos(centre.x(), centre.y());

    const struct {
        const char* name;
        std::vector<WORD> held;
    } cases[] = {
        {"no modifier", {}},
        {"Shift", {VK_LSHIFT}},
        {"Ctrl", {VK_LCONTROL}},
        {"Ctrl and Shift", {VK_LCONTROL, VK_LSHIFT}},
        {"Alt", {VK_LMENU}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        v->camera.zoom = -500;
        std::vector<INPUT> inputs;
        for (WORD key : c.held) inputs.push_back(KeyInput(key, true));
        for (int notch = 0; notch < 4; ++notch) inputs.push_back(MouseInput(MOUSEEVENTF_WHEEL, WHEEL_DELTA));
        for (auto it = c.held.rbegin(); it != c.held.rend(); ++it) inputs.push_back(KeyInput(*it, false));
        Send(inputs);
        static_cast<void>(QTest::qWaitFor([v] { return v->camera.zoom == -400.0f; }, 5000));
        EXPECT_FLOAT_EQ(v->camera.zoom, -400);
        // Alt's release alone would open the window menu: the keys are up before the next case.
        static_cast<void>(QTest::qWaitFor([] { return !Held(VK_SHIFT) && !Held(VK_CONTROL) && !Held(VK_MENU); }, 2000));
    }
}

TEST(ViewInput, ShiftDragBoxesNodesThatDeleteAndEscAct) {
    CheckShiftDragBoxesNodesThatDeleteAndEscAct([](QPoint from, QPoint to) {
        // Absolute moves are in 65536ths of the primary screen.
        const auto moveTo = [](QPoint p) {
            INPUT in = MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE);
            in.mi.dx = static_cast<LONG>((p.x() * 65536LL + 32768) / GetSystemMetrics(SM_CXSCREEN));
            in.mi.dy = static_cast<LONG>((p.y() * 65536LL + 32768) / GetSystemMetrics(SM_CYSCREEN));
            return in;
        };
        Send({moveTo(from), KeyInput(VK_LSHIFT, true), MouseInput(MOUSEEVENTF_LEFTDOWN), moveTo((from + to) / 2),
              moveTo(to), MouseInput(MOUSEEVENTF_LEFTUP), KeyInput(VK_LSHIFT, false)});
    });
}

}  // namespace
}  // namespace vantrel::test
