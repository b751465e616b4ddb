/*
 * Finds another program's windows among the root window's children and plays pointer and key
 * events through XTest, all on the X connection Qt holds. The searches go through WindowsOf, which
 * compares process id and title; without an X connection they find nothing. The input functions
 * need XTestAvailable to have returned true first. Each ends with XSync, so the server has taken
 * the events on return, though the other program may not have reacted yet.
 */
#include "desktop_session.h"

#include <QGuiApplication>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <cstring>

namespace vantrel::test {

namespace {

Display* TheDisplay() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

bool ProcessOf(Display* d, Window w, std::int64_t& pid) {
    // True asks for the atom only if it exists: when no client has ever made it, no window can
    // carry the property.
    const Atom pidAtom = XInternAtom(d, "_NET_WM_PID", True);
    if (pidAtom == None) return false;
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) !=
            Success ||
        !data)
        return false;
    const bool ok = count == 1 && format == 32;
    // Xlib hands out 32-bit property items as longs, 8 bytes each on 64-bit Linux, hence the read
    // through unsigned long.
    if (ok) pid = static_cast<std::int64_t>(*reinterpret_cast<unsigned long*>(data));
    XFree(data);
    return ok;
}

bool TitleIs(Display* d, Window w, const char* title, bool ending = false) {
    char* name = nullptr;
    if (!XFetchName(d, w, &name) || !name) return false;
    // For an ending, "town.ipl - vantrel" (18 characters) is compared with " - vantrel" (10) from
    // offset 8. The length check keeps a shorter name from being read before its start.
    const std::size_t length = std::strlen(name), wanted = std::strlen(title);
    const bool same = ending ? length >= wanted && std::strcmp(name + length - wanted, title) == 0
                             : std::strcmp(name, title) == 0;
    XFree(name);
    return same;
}

// Looks at direct children of the root only, so the windows must not sit inside a window manager's
// frames.
std::vector<unsigned long> WindowsOf(std::int64_t pid, const char* title, bool ending) {
    std::vector<unsigned long> found;
    Display* d = TheDisplay();
    if (!d) return found;
    Window root, parent;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) return found;
    for (unsigned int i = 0; i < count; ++i) {
        std::int64_t owner = 0;
        if (ProcessOf(d, children[i], owner) && owner == pid && TitleIs(d, children[i], title, ending))
            found.push_back(children[i]);
    }
    if (children) XFree(children);
    return found;
}

}  // namespace

std::vector<unsigned long> FindProcessWindows(std::int64_t pid, const char* title) {
    return WindowsOf(pid, title, false);
}

unsigned long FindMainWindow(std::int64_t pid) {
    const std::vector<unsigned long> all = WindowsOf(pid, " - vantrel", true);
    return all.empty() ? 0 : all.front();
}

unsigned long FindProcessWindow(std::int64_t pid, const char* title) {
    const std::vector<unsigned long> all = FindProcessWindows(pid, title);
    // XQueryTree lists children from the bottom of the stack up, so of several matches this is the
    // lowest.
    return all.empty() ? 0 : all.front();
}

bool WindowIsViewable(unsigned long window) {
    Display* d = TheDisplay();
    XWindowAttributes attributes;
    // IsViewable means that the window and all its ancestors are mapped; it may still be covered
    // by others.
    return d && XGetWindowAttributes(d, window, &attributes) && attributes.map_state == IsViewable;
}

QRect ScreenRect(unsigned long window) {
    Display* d = TheDisplay();
    XWindowAttributes attributes;
    if (!d || !XGetWindowAttributes(d, window, &attributes)) return {};
    int x = 0, y = 0;
    Window child;
    // The position in the attributes is relative to the parent, so the window's own (0, 0) is
    // translated to the root instead.
    XTranslateCoordinates(d, window, DefaultRootWindow(d), 0, 0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height};
}

bool XTestAvailable() {
    Display* d = TheDisplay();
    int event, error, major, minor;
    return d && XTestQueryExtension(d, &event, &error, &major, &minor);
}

void ClickAt(int x, int y) {
    Display* d = TheDisplay();
    XTestFakeMotionEvent(d, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(d, 1, True, CurrentTime);
    XTestFakeButtonEvent(d, 1, False, CurrentTime);
    XSync(d, False);
}

void MoveTo(int x, int y) {
    Display* d = TheDisplay();
    XTestFakeMotionEvent(d, -1, x, y, CurrentTime);
    XSync(d, False);
}

void TurnWheel(int notches) {
    Display* d = TheDisplay();
    const unsigned button = notches > 0 ? 4 : 5;  // 4: a notch away from the user
    // X reports the wheel as button clicks, one press and release per notch: -2 clicks button 5
    // twice, and 0 sends nothing.
    for (int i = 0; i < (notches > 0 ? notches : -notches); ++i) {
        XTestFakeButtonEvent(d, button, True, CurrentTime);
        XTestFakeButtonEvent(d, button, False, CurrentTime);
    }
    XSync(d, False);
}

void PressChord(const std::vector<const char*>& keysyms) {
    Display* d = TheDisplay();
    std::vector<KeyCode> codes;
    // A keycode names a key, not its shift level: "underscore" needs "Shift_L" ahead of it in the
    // chord.
    for (const char* name : keysyms) codes.push_back(XKeysymToKeycode(d, XStringToKeysym(name)));
    for (KeyCode code : codes) XTestFakeKeyEvent(d, code, True, CurrentTime);
    for (auto it = codes.rbegin(); it != codes.rend(); ++it) XTestFakeKeyEvent(d, *it, False, CurrentTime);
    XSync(d, False);
}

}  // namespace vantrel::test
