/*
 * Builds a fixed-size About box whose controls are placed by hand in dialog units instead of by a
 * layout. The dialog's font is set first, because the unit converter is made from it; the controls
 * are then placed, painted and, for the text labels, widened where needed. The labels and the
 * button are children of the dialog, so Qt deletes them with it.
 */
#include "app/about_dialog.h"

#include <QLabel>
#include <QPalette>
#include <QPushButton>

#include <algorithm>

#include "app/app_icon.h"
#include "app/dialog_units.h"
#include "ui/dialog_template.h"

namespace vantrel {

namespace {

// Every colour role a control fills its background with.
void PaintBackground(QWidget* widget) {
    QPalette palette = widget->palette();
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
        palette.setColor(role, AboutDialog::kBackground);
    widget->setPalette(palette);
    // Without this flag Qt does not fill a plain child widget such as a label, and the palette's
    // background colour would not show.
    widget->setAutoFillBackground(true);
}

}  // namespace

AboutDialog::AboutDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName("AboutDialog");
    setWindowTitle("About Vantrel 1.0beta");
    PaintBackground(this);
    UseTemplateFont(*this);
    // The metrics are taken from the font as it stands here, so a font set after this line would
    // leave the rectangles measured for the old one.
    const DialogUnits du(font());

    auto* icon = new QLabel(this);
    du.Place(icon, 9, 9, 20, 20);
    // A box of 20 by 20 units need not be square in pixels, since a unit across and a unit down
    // differ. The smaller side keeps the whole square icon inside the label.
    const int side = std::min(icon->width(), icon->height());
    icon->setPixmap(ApplicationIconPixmap(side));
    icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    icon->setAccessibleName("vantrel");

    auto* version = new QLabel("Vantrel Version 1.5beta", this);
    version->setTextFormat(Qt::PlainText);
    du.Place(version, 40, 10, 119, 8);

    auto* purpose = new QLabel("An editor for the path network of a game's paths.ipl.", this);
    purpose->setTextFormat(Qt::PlainText);
    du.Place(purpose, 40, 24, 170, 8);
    auto* built = new QLabel("Built with Qt and OpenGL.", this);
    built->setTextFormat(Qt::PlainText);
    du.Place(built, 40, 36, 170, 8);

    auto* ok = new QPushButton("Ok!", this);
    du.Place(ok, 218, 7, 50, 16);
    ok->setDefault(true);
    ok->setAutoDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    for (QWidget* control : {static_cast<QWidget*>(icon), static_cast<QWidget*>(version),
                             static_cast<QWidget*>(purpose), static_cast<QWidget*>(built),
                             static_cast<QWidget*>(ok)}) {
        PaintBackground(control);
        QRect box = control->geometry();
        // A text wider than its template rectangle would be cut off, so the label grows to its
        // size hint; a narrower text keeps the template width.
        box.setWidth(std::max(box.width(), control->sizeHint().width()));
        if (control != icon && control != ok) control->setGeometry(box);
    }
    setFixedSize(du.Size(276, 52));
}

}  // namespace vantrel
