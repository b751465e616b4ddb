/*
 * Sets both locks with a single XKB request on Qt's own X connection, pressing no key, and waits
 * until the server has handled it.
 */
#include "desktop_lock_keys.h"

#include <QGuiApplication>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace vantrel::test {

bool SetLockKeys(bool capsLock, bool numLock, std::string& why) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) {
        why = "not on X11";
        return false;
    }
    Display* display = x11->display();
    const unsigned numMask = XkbKeysymToModifiers(display, XK_Num_Lock);
    if (numMask == 0) {
        why = "the keyboard map has no Num Lock modifier";
        return false;
    }
    // The mask picks the bits to change, the values their new state: a lock not wanted is cleared,
    // not left alone.
    const unsigned mask = LockMask | numMask;
    const unsigned values = (capsLock ? LockMask : 0) | (numLock ? numMask : 0);
    if (!XkbLockModifiers(display, XkbUseCoreKbd, mask, values)) {
        why = "XkbLockModifiers failed";
        return false;
    }
    XSync(display, False);
    return true;
}

}  // namespace vantrel::test
