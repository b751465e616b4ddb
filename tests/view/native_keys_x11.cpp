// X11 key codes; Qt keeps the keysym as the virtual key, which nothing here reads.
#include "tests/view/native_keys.h"

namespace vantrel::test {

NativeKey MainKeyboardOne() { return {10, 0}; }
NativeKey KeypadOne() { return {87, 0}; }

}  // namespace vantrel::test
