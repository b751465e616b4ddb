// The form of desktop_lock_keys.h on Windows: a lock key is toggled by pressing it,
// as a user does, until GetKeyState reports the wanted state.
#include <QCoreApplication>
#include <QDeadlineTimer>

#include "tests/support/windows_input.h"
#include "desktop_lock_keys.h"

namespace vantrel::test {

namespace {

bool On(int key) { return (GetKeyState(key) & 1) != 0; }

// GetKeyState follows the messages this thread has taken, so the press is
// waited for through the event loop.
bool Toggle(int key, bool wanted, std::string& why) {
    if (On(key) == wanted) return true;
    if (!SendInputs({KeyInput(static_cast<WORD>(key), true), KeyInput(static_cast<WORD>(key), false)})) {
        why = "SendInput refused the lock key";
        return false;
    }
    for (QDeadlineTimer until(5000); !until.hasExpired();) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (On(key) == wanted) return true;
    }
    why = "the lock key's state did not follow its press";
    return false;
}

}  // namespace

bool SetLockKeys(bool capsLock, bool numLock, std::string& why) {
    return Toggle(VK_CAPITAL, capsLock, why) && Toggle(VK_NUMLOCK, numLock, why);
}

}  // namespace vantrel::test
