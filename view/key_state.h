// Left and right Shift and Ctrl as they were when an input event happened.
//
// How the view uses it: each mouse and key handler of PathView takes
// ModifierKeysOf(event) before it calls the dispatcher, and Modifiers() (its
// InputHost answer) returns that. Reading the keyboard when the event is
// handled instead misses a key let go right after a click.
//
// The event's own modifiers say whether Shift and Ctrl were down; which side
// comes on X11 from a record of the left and right keys' presses and releases
// (kept by an application-wide event filter, seeded from the X server
// whenever a window of ours gets the focus), on Windows from GetKeyState,
// which follows the messages. A side not told counts as the left one.
#pragma once

#include "view/input_dispatch.h"

class QInputEvent;
class QKeyEvent;

namespace vantrel {

// The keyboard as the X server (Windows: GetKeyState; elsewhere Qt's queried
// modifiers) holds it at the moment of the call.
ModifierKeys CurrentModifierKeys();

// The keys as they were when `event` happened. Starts the record first.
ModifierKeys ModifierKeysOf(const QInputEvent& event);

// Starts the record of left and right keys (once per process); a window
// reading modifiers calls it when built so that keys held then count.
void WatchModifierKeys();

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
