// Keys, clicks and the wheel sent to this program as a keyboard and a mouse
// send them, for the key-state cases: through the X server's XTEST extension
// (key_injector_x11.cpp) or through SendInput (key_injector_windows.cpp).
// Kept apart: the system headers' macros clash with Qt's and our names.
#pragma once

#include <QPoint>

#include <string>
#include <vector>

#include "view/key_state.h"

class QWidget;

namespace vantrel::test {

enum class Key { LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, CapsLock, NumLock, One, Two, Three, Four, A, B, C, D, KeypadOne };

constexpr Key kModifierKeys[] = {Key::LeftShift, Key::RightShift, Key::LeftCtrl, Key::RightCtrl};

struct Input {
    enum class Kind { KeyDown, KeyUp, LeftDown, LeftUp, WheelAway, MoveTo };
    Kind kind;
    Key key = Key::LeftShift;
    QPoint at;  // MoveTo: a point on the screen

    static Input Down(Key key) { return {Kind::KeyDown, key, {}}; }
    static Input Up(Key key) { return {Kind::KeyUp, key, {}}; }
    static Input Button(bool down) { return {down ? Kind::LeftDown : Kind::LeftUp, Key::LeftShift, {}}; }
    static Input Notch() { return {Kind::WheelAway, Key::LeftShift, {}}; }  // one notch away from the user
    static Input MoveTo(QPoint at) { return {Kind::MoveTo, Key::LeftShift, at}; }
};

namespace injector {

// Empty when input can be sent here; else why not.
std::string Unavailable();
// Where this system's key state is read.
KeyStateSource Source();

// Sends `inputs` in one go, as one burst of the system's input, and returns
// once the system has them (not once this program has handled them); false
// when the system refused some.
bool Send(const std::vector<Input>& inputs);
// A key down or up; returns once this program's key state shows it.
bool Press(Key key);
bool Release(Key key);
bool Held(Key key);
// Whether Caps Lock or Num Lock is on.
bool LockOn(Key key);

// True where the key state is the keyboard's own, whatever window has the
// focus (the X server); false where it is this thread's, following the key
// messages that reach a window of ours (Windows).
bool KeysWithoutOurWindow();
// Makes `window`, shown, the one the keyboard's input goes to, and waits until
// a key sent reaches it. False when it never did.
bool TakeKeyboard(QWidget& window);
// False where the system takes an injected right Shift as the left one
// (wine's does; a real keyboard's right Shift reaches it through the X server).
bool RightShiftTold();

}  // namespace injector
}  // namespace vantrel::test
