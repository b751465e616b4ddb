/*
 * Takes a fresh reading of the lock keys on each call, from the Win32 key state or else from the X
 * server's keyboard indicators.
 */
#include "app/lock_keys.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <QGuiApplication>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#endif

namespace vantrel {

#ifdef _WIN32

LockKeyStates QueryLockKeys() {
    LockKeyStates s;
    // The low bit is the toggle state; the high bit only tells whether the key is held down.
    s.capsLock = (GetKeyState(VK_CAPITAL) & 1) != 0;
    s.numLock = (GetKeyState(VK_NUMLOCK) & 1) != 0;
    s.scrollLock = (GetKeyState(VK_SCROLL) & 1) != 0;
    return s;
}

#else

namespace {

Display* X11Display() {
    // Null before the application object exists or when Qt runs on a platform other than X11.
    if (auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr)
        return x11->display();
    return nullptr;
}

bool IndicatorOn(Display* display, const char* name) {
    const Atom atom = XInternAtom(display, name, False);
    Bool on = False;
    // An indicator the keyboard does not define counts as off.
    if (atom == None || !XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr))
        return false;
    return on != False;
}

}  // namespace

LockKeyStates QueryLockKeys() {
    LockKeyStates s;
    Display* display = X11Display();
    if (!display) return s;
    s.capsLock = IndicatorOn(display, "Caps Lock");
    s.numLock = IndicatorOn(display, "Num Lock");
    s.scrollLock = IndicatorOn(display, "Scroll Lock");
    return s;
}

#endif

}  // namespace vantrel
