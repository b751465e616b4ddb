/*
 * Builds INPUT records for key and mouse events and passes them to SendInput in one batch. A key's
 * record carries both its virtual key and a scan code, taken from a fixed table or else from the
 * keyboard layout. The builders send nothing themselves; events reach the system in vector order
 * through SendInputs.
 */
#include "tests/support/windows_input.h"

namespace vantrel::test {

namespace {

struct Scan {
    WORD code;
    bool extended;
};

// The set 1 scan codes of the keys whose sides or places matter; the rest
// are the layout's own.
Scan ScanOf(WORD key) {
    switch (key) {
        case VK_LSHIFT: return {0x2a, false};
        case VK_RSHIFT: return {0x36, false};
        case VK_LCONTROL: return {0x1d, false};
        case VK_RCONTROL: return {0x1d, true};
        case VK_LMENU: return {0x38, false};
        case VK_RMENU: return {0x38, true};
        case VK_UP: return {0x48, true};
        case VK_DOWN: return {0x50, true};
        case VK_LEFT: return {0x4b, true};
        case VK_RIGHT: return {0x4d, true};
        case VK_HOME: return {0x47, true};
        case VK_END: return {0x4f, true};
        case VK_DELETE: return {0x53, true};
        // Keys that land here get no extended flag, and one the layout cannot translate gets scan
        // code 0.
        default: return {static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC)), false};
    }
}

}  // namespace

INPUT KeyInput(WORD virtualKey, bool down) {
    const Scan scan = ScanOf(virtualKey);
    INPUT in = {};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = virtualKey;
    in.ki.wScan = scan.code;
    in.ki.dwFlags = (down ? 0 : KEYEVENTF_KEYUP) | (scan.extended ? KEYEVENTF_EXTENDEDKEY : 0);
    return in;
}

INPUT MouseInput(DWORD flags, DWORD data) {
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = flags;
    in.mi.mouseData = data;
    return in;
}

bool SendInputs(std::vector<INPUT> inputs) {
    // SendInput returns how many events it inserted, so a partial send gives false although the
    // first ones are already queued.
    return SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) == inputs.size();
}

}  // namespace vantrel::test
