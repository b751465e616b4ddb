// The Windows icon file (.ico) of the application's own icon: the sizes
// Explorer and the title bar ask for, each a PNG image, as Windows Vista and
// later read them.
#pragma once

#include <QByteArray>
#include <QImage>

#include <vector>

namespace vantrel::icon {

// The sizes drawn, in pixels.
inline constexpr int kIconSizes[] = {16, 20, 24, 32, 40, 48, 64, 256};

// The application's icon at every size of kIconSizes, unpremultiplied ARGB.
std::vector<QImage> ApplicationIconImages();

// An .ico holding `images` (square, at most 256 pixels), in that order.
QByteArray IconFileBytes(const std::vector<QImage>& images);

// The images of an .ico that IconFileBytes wrote; empty when `bytes` are none.
std::vector<QImage> IconFileImages(const QByteArray& bytes);

}  // namespace vantrel::icon
