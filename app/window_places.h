// Where the editor's windows stand: at their usual places when those fit on
// the screen, and otherwise moved in (and shrunk when larger) so that no
// part lies off it. Rectangles are window frames, title bar included, in the
// screen's logical pixels: at a scale factor of 1.5 an 800-pixel frame takes
// 1200 pixels of the screen.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>

class QWidget;

namespace vantrel {

// `wanted` as it is when it fits inside `available`; otherwise moved in, and
// shrunk to `available` where it is larger.
QRect FitOnScreen(const QRect& wanted, const QRect& available);

// The top left of a frame of `size` beside `owner`: `gap` right of it at the
// same height when that fits inside `available`, else as far right as fits,
// over the owner, rather than off the screen.
QPoint PlaceBeside(const QRect& owner, const QSize& size, int gap, const QRect& available);

// What the window system adds around `window`: measured once it is shown,
// reckoned from the style's title bar before.
QMargins FrameMargins(const QWidget& window);

// Sizes the not yet shown main window `window`, set at its usual place and
// size, to fit on its screen.
void FitFirstFrame(QWidget& window);

// Moves `window` (a top-level one) beside `owner` on owner's screen, a gap
// of 5 pixels right of owner's 800-pixel client width as at the start.
void PlaceBesideOwner(QWidget& window, const QWidget& owner);

// Calls `refit` when the window system has put its frame round `window`
// (looked for during its first seconds), and again until a refit changes
// nothing: the places above reckon the frame before it is known. Without a
// window manager there is no frame and no call.
void RefitWhenFramed(QWidget& window, std::function<void()> refit);

}  // namespace vantrel
