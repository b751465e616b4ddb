/*
 * Converts dialog units to pixels through one shared function, so that placing a child and asking
 * for a size agree.
 */
#include "app/dialog_units.h"

#include <QWidget>

#include "ui/dialog_template.h"

namespace vantrel {

QRect DialogUnits::Rect(int x, int y, int w, int h) const {
    return DialogUnitsToPixels(QRect(x, y, w, h), metrics_);
}

void DialogUnits::Place(QWidget* child, int x, int y, int w, int h) const {
    child->setGeometry(Rect(x, y, w, h));
}

}  // namespace vantrel
