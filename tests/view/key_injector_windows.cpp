// The key injector through SendInput: the key state the program reads is
// this thread's, which follows the key messages as a window of ours takes
// them, so a key counts once GetKeyState shows it.
#include "tests/view/key_injector.h"

#include <QTest>
#include <QWidget>

#include <cstdio>

#include "tests/support/windows_input.h"

namespace vantrel::test::injector {

namespace {

WORD VirtualKeyOf(Key key) {
    switch (key) {
    case Key::LeftShift: return VK_LSHIFT;
    case Key::RightShift: return VK_RSHIFT;
    case Key::LeftCtrl: return VK_LCONTROL;
    case Key::RightCtrl: return VK_RCONTROL;
    case Key::LeftAlt: return VK_LMENU;
    case Key::CapsLock: return VK_CAPITAL;
    case Key::NumLock: return VK_NUMLOCK;
    case Key::One: return '1';
    case Key::Two: return '2';
    case Key::Three: return '3';
    case Key::Four: return '4';
    case Key::A: return 'A';
    case Key::B: return 'B';
    case Key::C: return 'C';
    case Key::D: return 'D';
    case Key::KeypadOne: return VK_NUMPAD1;
    }
    return 0;
}

bool HeldKey(WORD key) { return (GetKeyState(key) & 0x8000) != 0; }

// Absolute moves are in 65536ths of the primary screen.
INPUT MoveInput(QPoint p) {
    INPUT in = MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE);
    in.mi.dx = static_cast<LONG>((p.x() * 65536LL + 32768) / GetSystemMetrics(SM_CXSCREEN));
    in.mi.dy = static_cast<LONG>((p.y() * 65536LL + 32768) / GetSystemMetrics(SM_CYSCREEN));
    return in;
}

INPUT InputOf(const Input& in) {
    switch (in.kind) {
    case Input::Kind::KeyDown: return KeyInput(VirtualKeyOf(in.key), true);
    case Input::Kind::KeyUp: return KeyInput(VirtualKeyOf(in.key), false);
    case Input::Kind::LeftDown: return MouseInput(MOUSEEVENTF_LEFTDOWN);
    case Input::Kind::LeftUp: return MouseInput(MOUSEEVENTF_LEFTUP);
    case Input::Kind::WheelAway: return MouseInput(MOUSEEVENTF_WHEEL, WHEEL_DELTA);
    case Input::Kind::MoveTo: return MoveInput(in.at);
    }
    return MouseInput(0);
}

bool SendKey(Key key, bool down) {
    if (!Send({down ? Input::Down(key) : Input::Up(key)})) return false;
    return QTest::qWaitFor([&] { return Held(key) == down; }, 5000);
}

}  // namespace

std::string Unavailable() { return {}; }

KeyStateSource Source() { return KeyStateSource::Windows; }

bool Send(const std::vector<Input>& inputs) {
    std::vector<INPUT> sent;
    for (const Input& in : inputs) sent.push_back(InputOf(in));
    return SendInputs(std::move(sent));
}

bool Held(Key key) { return HeldKey(VirtualKeyOf(key)); }
bool Press(Key key) { return SendKey(key, true); }
bool Release(Key key) { return SendKey(key, false); }
bool LockOn(Key key) { return (GetKeyState(VirtualKeyOf(key)) & 1) != 0; }

bool KeysWithoutOurWindow() { return false; }

bool TakeKeyboard(QWidget& window) {
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) return false;
    // The keyboard's input goes to the foreground window.
    const HWND handle = reinterpret_cast<HWND>(window.winId());
    if (!QTest::qWaitFor([handle] { return GetForegroundWindow() == handle; }, 5000)) return false;
    // Right after a window changes, wine may hand a first key to the one
    // that went: a Shift goes down and up until this thread sees it.
    for (int attempt = 0; attempt < 20; ++attempt) {
        Send({Input::Down(Key::LeftShift)});
        const bool seen = QTest::qWaitFor([] { return HeldKey(VK_LSHIFT); }, 250);
        Send({Input::Up(Key::LeftShift)});
        static_cast<void>(QTest::qWaitFor([] { return !HeldKey(VK_LSHIFT); }, 1000));
        if (seen) return true;
    }
    return false;
}

bool RightShiftTold() {
    static const bool told = [] {
        SendInputs({KeyInput(VK_RSHIFT, true)});
        static_cast<void>(QTest::qWaitFor([] { return HeldKey(VK_SHIFT); }, 5000));
        const bool right = HeldKey(VK_RSHIFT) && !HeldKey(VK_LSHIFT);
        SendInputs({KeyInput(VK_RSHIFT, false), KeyInput(VK_LSHIFT, false)});
        static_cast<void>(QTest::qWaitFor([] { return !HeldKey(VK_SHIFT); }, 5000));
        if (!right) std::printf("note: this system takes an injected right Shift as the left one\n");
        return right;
    }();
    return told;
}

}  // namespace vantrel::test::injector
