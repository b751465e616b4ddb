// Windows' set 1 scan codes and virtual keys, as WM_KEYDOWN carries them.
#include "tests/view/native_keys.h"

namespace vantrel::test {

NativeKey MainKeyboardOne() { return {0x02, 0x31}; }   // '1'
NativeKey KeypadOne() { return {0x4f, 0x61}; }         // VK_NUMPAD1

}  // namespace vantrel::test
