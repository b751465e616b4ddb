#include "app/progress_dialog.h"

#include <QGuiApplication>
#include <QProgressBar>
#include <QStyle>

#include <algorithm>

#include "app/dialog_units.h"
#include "ui/dialog_template.h"

namespace vantrel {

ProgressDialog::ProgressDialog(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      progress_(new QProgressBar(this)) {
    setObjectName("ProgressDialog");
    setWindowTitle("Loading...");
    UseTemplateFont(*this);
    const DialogUnits du(font());
    setFixedSize(du.Size(204, 65));
    du.Place(progress_, 15, 26, 173, 14);
    progress_->setTextVisible(false);
    progress_->setRange(0, 100);
    progress_->setValue(0);
    progress_->setAccessibleName("Progress");
}

ProgressDialog* ProgressDialog::Open(QWidget* owner) {
    auto* dialog = new ProgressDialog(owner);
    dialog->move(200, 250);
    dialog->show();
    dialog->PaintNow();
    return dialog;
}

void ProgressDialog::PaintNow() {
    if (!isVisible()) return;
    // The operation holds the thread until it ends, so the window system's
    // first expose event, which Qt waits for before it paints a new window,
    // cannot arrive in time. On X11 and Windows a shown window can be drawn
    // into at once; Wayland needs its first configure, so it waits there.
    if (!testAttribute(Qt::WA_Mapped) && !QGuiApplication::platformName().startsWith("wayland"))
        setAttribute(Qt::WA_Mapped);
    repaint();
}

void ProgressDialog::SetTitle(const QString& title) {
    setWindowTitle(title);
}

void ProgressDialog::SetRange(std::int16_t upper) {
    // A range of nothing shows an empty bar (Qt would show its busy bar).
    progress_->setRange(0, std::max(1, static_cast<int>(static_cast<std::uint16_t>(upper))));
}

void ProgressDialog::SetPosition(int position) {
    progress_->setValue(position);
    // Nothing paints unless asked here. Ask when the bar grows or shrinks by
    // one of the style's chunks, as QProgressBar itself does; the whole
    // dialog, as its first paint may be lost while a window manager is
    // still placing it.
    const int span = progress_->maximum() - progress_->minimum();
    const int filled =
        span <= 0 ? 0
                  : static_cast<int>(static_cast<long long>(progress_->value() - progress_->minimum()) *
                                     progress_->width() / span);
    const int chunk = std::max(1, progress_->style()->pixelMetric(QStyle::PM_ProgressBarChunkWidth, nullptr, progress_));
    if (filled / chunk != shownChunks_) {
        shownChunks_ = filled / chunk;
        PaintNow();
    }
}

void ProgressDialog::Close() {
    hide();
}

}  // namespace vantrel
