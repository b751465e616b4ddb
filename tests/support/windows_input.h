// Input for Windows tests, sent as the keyboard and mouse drivers send it
// (SendInput): it goes through the system's input queue to the window with
// the focus, and GetKeyState follows it as the messages are taken.
#pragma once

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <vector>

namespace vantrel::test {

// A key going down or up, with its own scan code: the left and right Shift,
// Ctrl and Alt are told apart by it (and by the extended flag) as on a keyboard.
INPUT KeyInput(WORD virtualKey, bool down);
INPUT MouseInput(DWORD flags, DWORD data = 0);
// True when the system took every one of `inputs`.
bool SendInputs(std::vector<INPUT> inputs);

}  // namespace vantrel::test
