// Driving another program's window on the same desktop, as a user at the
// keyboard and mouse would: through the X server (XTest, desktop_session_x11)
// or through Windows (SendInput, desktop_session_windows). Kept apart: the
// system headers' macros clash with Qt's and our names.
#pragma once

#include <QRect>

#include <cstdint>
#include <vector>

namespace vantrel::test {

// The top-level window of process `pid` titled `title`; 0 while there is none.
unsigned long FindProcessWindow(std::int64_t pid, const char* title);
// Every top-level window of process `pid` titled `title`, shown or not.
std::vector<unsigned long> FindProcessWindows(std::int64_t pid, const char* title);
// The editor's main window of process `pid`: its title ends in " - vantrel"
// (before it, what the network came from); 0 while there is none.
unsigned long FindMainWindow(std::int64_t pid);
bool WindowIsViewable(unsigned long window);
// The window's rectangle on the screen.
QRect ScreenRect(unsigned long window);

// Real input through the system: a left click, and a chord of keys by their
// X keysym names ("Alt_L", "f"), pressed in order and released in reverse.
bool XTestAvailable();
void ClickAt(int x, int y);
// The pointer to (x, y) on the screen; the wheel turned by whole notches
// (positive: away from the user).
void MoveTo(int x, int y);
void TurnWheel(int notches);
void PressChord(const std::vector<const char*>& keysyms);

}  // namespace vantrel::test
