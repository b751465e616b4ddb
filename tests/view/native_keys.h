// The codes the window system puts into the key event of a physical key, for
// key events sent straight to a widget.
#pragma once

#include <QtGlobal>

namespace vantrel::test {

struct NativeKey {
    quint32 scanCode = 0;
    quint32 virtualKey = 0;
};

NativeKey MainKeyboardOne();  // the 1 above the letters
NativeKey KeypadOne();        // the keypad's 1, Num Lock on

}  // namespace vantrel::test
