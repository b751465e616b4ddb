// Left and right Shift and Ctrl as held when an input message is handled.
//
// How the view uses it: CChildView::Modifiers() (its InputHost answer) returns
// CurrentModifierKeys(), called afresh for every message while the message is
// handled. Do not cache the result and do not use the modifiers a QMouseEvent
// or QKeyEvent carries: those cannot tell left from right, and miss a key that
// was already held when the window got the focus.
//
// On X11 the keyboard state comes from the X server itself; on Windows from
// GetKeyState; elsewhere from Qt's queried modifiers, counted as the left keys.
#pragma once

#include "view/input_dispatch.h"

class QKeyEvent;

namespace vantrel {

ModifierKeys CurrentModifierKeys();

// The virtual-key code (kKey1 ... kKeyD) of the main keyboard's 1, 2, 3, A, C
// or D that sent a key press, whatever Shift, Ctrl and Caps Lock make of it
// (Shift with 1 arrives as Qt::Key_Exclam); 0 for every other key, the
// keypad's digits included. The physical key decides, as Windows' key codes
// do: a digit key is the one whose plain or shifted symbol is that digit.
// Events without a native key code (synthesized ones) go by Qt's key.
int MainKeyboardVirtualKey(const QKeyEvent& event);

// Where CurrentModifierKeys reads from in this process.
enum class KeyStateSource { X11Server, Windows, QtModifiers };
KeyStateSource CurrentKeyStateSource();

}  // namespace vantrel
