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

namespace vantrel {

ModifierKeys CurrentModifierKeys();

// Where CurrentModifierKeys reads from in this process.
enum class KeyStateSource { X11Server, Windows, QtModifiers };
KeyStateSource CurrentKeyStateSource();

}  // namespace vantrel
