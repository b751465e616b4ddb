// The application icon, drawn at run time: a small path network over ground.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace vantrel {

QPixmap ApplicationIconPixmap(int size);
QIcon ApplicationIcon();

}  // namespace vantrel
