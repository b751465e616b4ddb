// Sets the desktop's Caps Lock and Num Lock for a test: the X server's
// (desktop_lock_keys_x11) or Windows' (desktop_lock_keys_windows). Kept apart:
// the system headers' macros clash with Qt's and our names.
#pragma once

#include <string>

namespace vantrel::test {

// False, with the reason, when there is no X11 display or no Num Lock modifier.
bool SetLockKeys(bool capsLock, bool numLock, std::string& why);

}  // namespace vantrel::test
