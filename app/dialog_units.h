// Dialog layouts are given in dialog units of the dialog's font: a quarter
// of its letter width across, an eighth of its height down. The conversion
// is the node editor's, so every dialog of the program measures alike.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QRect>
#include <QSize>

class QWidget;

namespace vantrel {

class DialogUnits {
public:
    explicit DialogUnits(const QFont& font) : metrics_(font) {}

    QRect Rect(int x, int y, int w, int h) const;
    QSize Size(int w, int h) const { return Rect(0, 0, w, h).size(); }
    int X(int units) const { return Rect(units, 0, 0, 0).x(); }
    int Y(int units) const { return Rect(0, units, 0, 0).y(); }

    // Places `child` at the template rectangle.
    void Place(QWidget* child, int x, int y, int w, int h) const;

private:
    QFontMetrics metrics_;
};

}  // namespace vantrel
