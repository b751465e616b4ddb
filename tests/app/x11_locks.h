// Sets the X server's Caps Lock and Num Lock for a test (kept apart: the X
// headers' macros clash with Qt's and our names).
#pragma once

#include <string>

namespace vantrel::test {

// False, with the reason, when there is no X11 display or no Num Lock modifier.
bool SetLockKeys(bool capsLock, bool numLock, std::string& why);

}  // namespace vantrel::test
