#include "view/key_state.h"

#include <QGuiApplication>
#include <QKeyEvent>

#ifdef _WIN32
#include <windows.h>
#elif defined(VANTREL_HAVE_X11)
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#endif

namespace vantrel {

namespace {

ModifierKeys FromQt() {
    // Qt cannot tell the sides apart: a held key counts as the left one.
    const Qt::KeyboardModifiers m = QGuiApplication::queryKeyboardModifiers();
    ModifierKeys keys;
    keys.leftShift = m.testFlag(Qt::ShiftModifier);
    keys.leftCtrl = m.testFlag(Qt::ControlModifier);
    return keys;
}

#ifdef _WIN32

bool Held(int virtualKey) { return (GetKeyState(virtualKey) & 0x8000) != 0; }

ModifierKeys FromWindows() {
    ModifierKeys keys;
    keys.leftShift = Held(VK_LSHIFT);
    keys.rightShift = Held(VK_RSHIFT);
    keys.leftCtrl = Held(VK_LCONTROL);
    keys.rightCtrl = Held(VK_RCONTROL);
    return keys;
}

#elif defined(VANTREL_HAVE_X11)

Display* X11Display() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

bool Held(Display* display, const char (&keymap)[32], KeySym sym) {
    const KeyCode code = XKeysymToKeycode(display, sym);
    if (code == 0) return false;
    return (keymap[code / 8] & (1 << (code % 8))) != 0;
}

ModifierKeys FromX11(Display* display) {
    // The server's own state, so a key pressed before the focus came counts.
    char keymap[32] = {};
    XQueryKeymap(display, keymap);
    ModifierKeys keys;
    keys.leftShift = Held(display, keymap, XK_Shift_L);
    keys.rightShift = Held(display, keymap, XK_Shift_R);
    keys.leftCtrl = Held(display, keymap, XK_Control_L);
    keys.rightCtrl = Held(display, keymap, XK_Control_R);
    return keys;
}

#endif

int VirtualKeyOfQtKey(int key) {
    switch (key) {
        case Qt::Key_1: return kKey1;
        case Qt::Key_2: return kKey2;
        case Qt::Key_3: return kKey3;
        case Qt::Key_A: return kKeyA;
        case Qt::Key_C: return kKeyC;
        case Qt::Key_D: return kKeyD;
        default: return 0;
    }
}

#if !defined(_WIN32) && defined(VANTREL_HAVE_X11)

// The key of the first group whose plain or shifted symbol is one of ours.
int VirtualKeyOfKeycode(Display* display, unsigned keycode) {
    if (keycode < 8 || keycode > 255) return 0;
    for (unsigned level : {0u, 1u}) {
        const KeySym sym = XkbKeycodeToKeysym(display, static_cast<KeyCode>(keycode), 0, level);
        switch (sym) {
            case XK_1: return kKey1;
            case XK_2: return kKey2;
            case XK_3: return kKey3;
            default: break;
        }
    }
    switch (XkbKeycodeToKeysym(display, static_cast<KeyCode>(keycode), 0, 0)) {
        case XK_a: return kKeyA;
        case XK_c: return kKeyC;
        case XK_d: return kKeyD;
        default: return 0;
    }
}

#endif

}  // namespace

int MainKeyboardVirtualKey(const QKeyEvent& event) {
    if (event.modifiers() & Qt::KeypadModifier) return 0;
#ifdef _WIN32
    if (event.nativeVirtualKey() != 0) {
        const int vk = static_cast<int>(event.nativeVirtualKey());
        return VirtualKeyOfQtKey(vk) != 0 ? vk : 0;  // Qt's keys for 1..3 and A..D share the codes
    }
#elif defined(VANTREL_HAVE_X11)
    if (event.nativeScanCode() != 0) {
        if (Display* display = X11Display()) return VirtualKeyOfKeycode(display, event.nativeScanCode());
    }
#endif
    return VirtualKeyOfQtKey(event.key());
}

KeyStateSource CurrentKeyStateSource() {
#ifdef _WIN32
    return KeyStateSource::Windows;
#elif defined(VANTREL_HAVE_X11)
    return X11Display() ? KeyStateSource::X11Server : KeyStateSource::QtModifiers;
#else
    return KeyStateSource::QtModifiers;
#endif
}

ModifierKeys CurrentModifierKeys() {
#ifdef _WIN32
    return FromWindows();
#elif defined(VANTREL_HAVE_X11)
    if (Display* display = X11Display()) return FromX11(display);
    return FromQt();
#else
    return FromQt();
#endif
}

}  // namespace vantrel
