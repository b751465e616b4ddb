// The form of x11_locks.h on Windows: a lock key is toggled by pressing it,
// as a user does, until GetKeyState reports the wanted state.
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <QCoreApplication>
#include <QDeadlineTimer>

#include "x11_locks.h"

namespace vantrel::test {

namespace {

bool On(int key) { return (GetKeyState(key) & 1) != 0; }

// GetKeyState follows the messages this thread has taken, so the press is
// waited for through the event loop.
bool Toggle(int key, bool wanted, std::string& why) {
    if (On(key) == wanted) return true;
    INPUT press[2] = {};
    for (INPUT& in : press) {
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = static_cast<WORD>(key);
        in.ki.wScan = static_cast<WORD>(MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_VSC));
    }
    press[1].ki.dwFlags = KEYEVENTF_KEYUP;
    if (SendInput(2, press, sizeof(INPUT)) != 2) {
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
