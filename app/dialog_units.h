// Dialog layouts are given in dialog units: a quarter of the dialog font's
// average character width across, an eighth of its height down.
#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

class QWidget;

namespace vantrel {

class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);

    int X(int units) const { return units * charWidth_ / 4; }
    int Y(int units) const { return units * charHeight_ / 8; }
    QRect Rect(int x, int y, int w, int h) const { return {X(x), Y(y), X(w), Y(h)}; }
    QSize Size(int w, int h) const { return {X(w), Y(h)}; }

    // Places `child` at the template rectangle.
    void Place(QWidget* child, int x, int y, int w, int h) const;

private:
    int charWidth_;
    int charHeight_;
};

}  // namespace vantrel
