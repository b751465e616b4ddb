#include "app/dialog_units.h"

#include <QFontMetrics>
#include <QWidget>

namespace vantrel {

DialogUnits::DialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    charWidth_ = metrics.averageCharWidth();
    charHeight_ = metrics.height();
}

void DialogUnits::Place(QWidget* child, int x, int y, int w, int h) const {
    child->setGeometry(Rect(x, y, w, h));
}

}  // namespace vantrel
