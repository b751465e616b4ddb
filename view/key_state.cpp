#include "view/key_state.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWindow>

#ifdef _WIN32
#include <windows.h>
#elif defined(VANTREL_HAVE_X11)
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#undef KeyPress  // QEvent's names below
#undef KeyRelease
#endif

namespace vantrel {

namespace {

[[maybe_unused]] ModifierKeys FromQt() {  // not on Windows
    // Qt cannot tell the sides apart: a held key counts as the left one.
    const Qt::KeyboardModifiers m = QGuiApplication::queryKeyboardModifiers();
    ModifierKeys keys;
    keys.leftShift = m.testFlag(Qt::ShiftModifier);
    keys.leftCtrl = m.testFlag(Qt::ControlModifier);
    keys.alt = m.testFlag(Qt::AltModifier);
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
    keys.alt = Held(VK_MENU);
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
    keys.alt = Held(display, keymap, XK_Alt_L) || Held(display, keymap, XK_Alt_R);
    return keys;
}

// Which of the four keys went down or up, in the order the events come; the
// server's state now would already show later releases.
class SideRecord : public QObject {
public:
    explicit SideRecord(Display* display) : QObject(qGuiApp), display_(display) {
        keys_ = FromX11(display_);
        qGuiApp->installEventFilter(this);
        // Keys pressed or let go while another program had the focus.
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* window) {
            if (window) keys_ = FromX11(display_);
        });
    }

    const ModifierKeys& Keys() const { return keys_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
            const auto* key = static_cast<const QKeyEvent*>(event);
            // A repeat's release is followed by another press: the key stays down.
            if (!key->isAutoRepeat()) Note(key->nativeScanCode(), type == QEvent::KeyPress);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void Note(quint32 keycode, bool down) {
        if (keycode < 8 || keycode > 255) return;  // synthesized: no physical key
        switch (XkbKeycodeToKeysym(display_, static_cast<KeyCode>(keycode), 0, 0)) {
            case XK_Shift_L: keys_.leftShift = down; break;
            case XK_Shift_R: keys_.rightShift = down; break;
            case XK_Control_L: keys_.leftCtrl = down; break;
            case XK_Control_R: keys_.rightCtrl = down; break;
            default: break;
        }
    }

    Display* display_;
    ModifierKeys keys_;
};

SideRecord* TheSideRecord() {
    static QPointer<SideRecord> record;
    if (!record && qGuiApp) {
        if (Display* display = X11Display()) record = new SideRecord(display);
    }
    return record.data();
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

void WatchModifierKeys() {
#if !defined(_WIN32) && defined(VANTREL_HAVE_X11)
    TheSideRecord();
#endif
}

ModifierKeys ModifierKeysOf(const QInputEvent& event) {
    const Qt::KeyboardModifiers held = event.modifiers();
    ModifierKeys sides;
#ifdef _WIN32
    sides = FromWindows();  // GetKeyState answers as of the message
#elif defined(VANTREL_HAVE_X11)
    if (const SideRecord* record = TheSideRecord()) sides = record->Keys();
#endif
    // The event says whether; the record only which side. A side the record
    // missed counts as the left one.
    ModifierKeys keys;
    if (held.testFlag(Qt::ShiftModifier)) {
        keys.leftShift = sides.leftShift || !sides.rightShift;
        keys.rightShift = sides.rightShift;
    }
    if (held.testFlag(Qt::ControlModifier)) {
        keys.leftCtrl = sides.leftCtrl || !sides.rightCtrl;
        keys.rightCtrl = sides.rightCtrl;
    }
    keys.alt = held.testFlag(Qt::AltModifier);
    return keys;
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
