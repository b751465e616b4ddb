// The toolbar's button images: 72 x 20 pixels showing the command's name in
// the application's font.
#pragma once

#include <QPixmap>
#include <QString>

namespace vantrel {

inline constexpr int kToolbarImageWidth = 72;
inline constexpr int kToolbarImageHeight = 20;

QPixmap ToolbarButtonImage(const QString& name);

}  // namespace vantrel
