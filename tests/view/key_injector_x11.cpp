// The key injector through the X server's XTEST extension: the key state the
// program reads is the server's, so a key counts once the server has it.
#include "tests/view/key_injector.h"

#include <QGuiApplication>
#include <QTest>
#include <QWidget>

// X11 last: its macros (None, KeyPress, ...) would clash with the headers above.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace vantrel::test::injector {

namespace {

// Null when Qt runs on a platform other than xcb. Unavailable() turns that into a reason to skip;
// the other functions use the display unchecked, so it has to be asked first.
Display* TheDisplay() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

// The letters are given by their lower-case symbols, but they only serve to find the key: a
// capital comes from sending a Shift down first.
KeySym SymOf(Key key) {
    switch (key) {
    case Key::LeftShift: return XK_Shift_L;
    case Key::RightShift: return XK_Shift_R;
    case Key::LeftCtrl: return XK_Control_L;
    case Key::RightCtrl: return XK_Control_R;
    case Key::LeftAlt: return XK_Alt_L;
    case Key::CapsLock: return XK_Caps_Lock;
    case Key::NumLock: return XK_Num_Lock;
    case Key::One: return XK_1;
    case Key::Two: return XK_2;
    case Key::Three: return XK_3;
    case Key::Four: return XK_4;
    case Key::A: return XK_a;
    case Key::B: return XK_b;
    case Key::C: return XK_c;
    case Key::D: return XK_d;
    case Key::KeypadOne: return XK_KP_1;
    }
    return NoSymbol;
}

// 0 when no key of the server's keymap carries the symbol.
KeyCode CodeOf(Display* display, Key key) { return XKeysymToKeycode(display, SymOf(key)); }

// Only queues requests in Xlib's buffer, with no delay between them; the XSync in Send() gets them
// to the server.
void SendOne(Display* display, const Input& in) {
    switch (in.kind) {
    case Input::Kind::KeyDown:
    case Input::Kind::KeyUp:
        XTestFakeKeyEvent(display, CodeOf(display, in.key), in.kind == Input::Kind::KeyDown ? True : False,
                          CurrentTime);
        break;
    case Input::Kind::LeftDown:
    case Input::Kind::LeftUp:
        XTestFakeButtonEvent(display, 1, in.kind == Input::Kind::LeftDown ? True : False, CurrentTime);
        break;
    // X has the wheel as button clicks, so one notch is a press and a release.
    case Input::Kind::WheelAway:  // button 4
        XTestFakeButtonEvent(display, 4, True, CurrentTime);
        XTestFakeButtonEvent(display, 4, False, CurrentTime);
        break;
    case Input::Kind::MoveTo:
        // Screen -1 is the one the pointer is on.
        XTestFakeMotionEvent(display, -1, in.at.x(), in.at.y(), CurrentTime);
        break;
    }
}

}  // namespace

std::string Unavailable() {
    Display* display = TheDisplay();
    if (!display) return "needs the X server (the xcb platform)";
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor)) return "the X server lacks XTEST";
    for (Key key : kModifierKeys) {
        if (CodeOf(display, key) == 0) return "a modifier key is not on the server's keyboard";
    }
    return {};
}

KeyStateSource Source() { return KeyStateSource::X11Server; }

bool Send(const std::vector<Input>& inputs) {
    Display* display = TheDisplay();
    for (const Input& in : inputs) SendOne(display, in);
    // Waits until the server has processed the whole burst, which lets Held() be right straight
    // afterwards. False keeps the events already queued for Qt; True would discard them.
    XSync(display, False);
    return true;
}

bool Held(Key key) {
    Display* display = TheDisplay();
    // One bit for each of 256 keycodes: keycode 50 is bit 2 of byte 6.
    char keys[32];
    XQueryKeymap(display, keys);
    const KeyCode code = CodeOf(display, key);
    return (keys[code / 8] & (1 << (code % 8))) != 0;
}

// Needs no wait or event loop, since Send() has synced and Held() asks the server itself.
bool Press(Key key) {
    Send({Input::Down(key)});
    return Held(key);
}

bool Release(Key key) {
    Send({Input::Up(key)});
    return !Held(key);
}

bool LockOn(Key key) {
    Display* display = TheDisplay();
    XkbStateRec state{};
    XkbGetState(display, XkbUseCoreKbd, &state);
    // Caps Lock has a fixed modifier bit, while Num Lock's depends on the keymap and is looked up.
    // Any key but CapsLock is read as Num Lock.
    const unsigned mask = key == Key::CapsLock ? LockMask : XkbKeysymToModifiers(display, XK_Num_Lock);
    return (state.locked_mods & mask) != 0;
}

bool KeysWithoutOurWindow() { return true; }

bool TakeKeyboard(QWidget& window) {
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

bool RightShiftTold() { return true; }

}  // namespace vantrel::test::injector
