// The keyboard's lock states, as the status bar's CAP, NUM and SCRL panes
// show them.
#pragma once

namespace vantrel {

struct LockKeyStates {
    bool capsLock = false;
    bool numLock = false;
    bool scrollLock = false;
};

// The states as the system holds them now; all off where they cannot be read.
LockKeyStates QueryLockKeys();

}  // namespace vantrel
